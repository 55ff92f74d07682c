#pragma once

#include <span>
#include <string>

#include "core/flow/game_state.h"
#include "engine/runtime/file_store.h"

namespace baloot {

// Keeps one snapshot in a file of the binary object format.
struct SaveLoadManager {
    // Holds the newest snapshot of the running game, or a NEWGAME one when there is none.
    static constexpr char kSavedGame[] = "gamestate.sav";

    static engine::Bytes Encode(const GameState& state);
    // Throws platform::FormatError for anything but a plausible snapshot.
    static GameState Decode(std::span<const std::uint8_t> bytes);

    // A failure is logged and answered with false; the file then still holds the previous save.
    // With `append` the snapshot follows what the file holds, of which Load reads only the first.
    static bool Save(engine::FileStore& files, const GameState& objectToWrite,
                     const std::string& filePath = kSavedGame, bool append = false);

    // Throws a std::runtime_error for a missing, unreadable or damaged file, and leaves it alone.
    static GameState Load(const engine::FileStore& files, const std::string& filePath = kSavedGame);
};

}  // namespace baloot
