#pragma once

namespace baloot {

// The screens, in the order in which they are drawn: a later one covers an earlier one.
enum class Screens {
    NONE,
    SPLASH,
    HOME,
    LANGUAGE,
    CARDS,
    REWARD,
    PROFILE,
    PRIZES,
    LEADERBOARD,
    SETTINGS,
    RATE,
    BET,
    PRIVATE,
    // Above the private room, which opens it; the social dialogs open over either.
    FRIENDS,
    SIGNIN,
    RECIPIENTS,
    MATCHMAKER,
    GAME,
    PROJECTS,
    BIDSELECTION,
    SCORE,
    GAMEOVER,
    IAP,
    NOTIFICATION,
    MESSAGE,
    BUSY,
};

// The busy overlay's icon pulses without a network and spins while loading.
enum class BusyType { NONETWORK, LOADING };

}  // namespace baloot
