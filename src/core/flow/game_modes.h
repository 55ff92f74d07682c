#pragma once

namespace baloot {

// The numbers of GameMode and PlayMode are stored in the player record.

enum class GameMode {
    INACTIVE,
    TUTORIAL,  // Training against three bots on this device.
    FALLBACK,  // Back in a room and waiting for the others' game state.
    CLASSIC,
    PRIVATE,
    CHALLENGE,
    BESTOF3,
    GAHWA,
    TOURNAMENT,
};

// How many people play in the room.
enum class PlayMode { BOTPLAYER, ONEPLAYER, TWOPLAYER, THREEPLAYER, FOURPLAYER };

// The prompts of an idle user answer at once.
enum class PlayerStatus { ACTIVE, IDLE };

}  // namespace baloot
