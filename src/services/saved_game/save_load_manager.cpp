/*
 * Turns a game state into bytes of the binary object format and back, and keeps those bytes in a
 * file. Save goes through Encode and Load through Decode, so the two pairs must stay in step.
 */
#include "services/saved_game/save_load_manager.h"

#include "engine/runtime/log.h"
#include "platform/objects/object_reader.h"
#include "platform/objects/object_writer.h"
#include "services/saved_game/game_objects.h"

namespace baloot {

engine::Bytes SaveLoadManager::Encode(const GameState& state) {
    return platform::WriteObjectGraph(ToObject(state));
}

GameState SaveLoadManager::Decode(std::span<const std::uint8_t> bytes) {
    return ReadGameState(platform::ReadObjectGraph(bytes, GameObjectTypes()));
}

bool SaveLoadManager::Save(engine::FileStore& files, const GameState& objectToWrite,
                           const std::string& filePath, bool append) {
    try {
        // The snapshot is encoded in full before the file is read or written. Only an
        // engine::FileError becomes false; other exceptions reach the caller.
        engine::Bytes content = Encode(objectToWrite);
        // The earlier content goes in front of the new snapshot. Without `append`, or when there
        // is no file yet, the snapshot is written alone.
        if (const auto earlier = append ? files.Read(filePath) : std::nullopt) {
            content.insert(content.begin(), earlier->begin(), earlier->end());
        }
        files.Write(filePath, content);
        return true;
    } catch (const engine::FileError& error) {
        engine::LogWarning("The game was not saved: {}", error.what());
        return false;
    }
}

GameState SaveLoadManager::Load(const engine::FileStore& files, const std::string& filePath) {
    const std::optional<engine::Bytes> bytes = files.Read(filePath);
    if (!bytes) throw engine::FileError("There is no file " + filePath);
    return Decode(*bytes);
}

}  // namespace baloot
