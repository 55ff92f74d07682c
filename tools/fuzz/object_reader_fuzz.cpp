// Any bytes are either refused with a FormatError, or are a snapshot that survives being saved
// again and that a game can be finished from. `baloot-sim rules --record DIR` makes a corpus.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "headless/random_game.h"
#include "platform/objects/object_value.h"
#include "services/saved_game/save_load_manager.h"

namespace {

std::optional<baloot::GameState> TryDecode(std::span<const std::uint8_t> bytes) {
    try {
        return baloot::SaveLoadManager::Decode(bytes);
    } catch (const platform::FormatError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<baloot::GameState> state = TryDecode({data, size});
    if (!state) return 0;
    if (TryDecode(baloot::SaveLoadManager::Encode(*state)) != state) std::abort();
    sim::ResumeRandomGame(1, *state, baloot::PlayerPosition::SOUTH);
    return 0;
}
