#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/flow/game_state.h"
#include "core/rules/play_action.h"

namespace baloot {

// The kind of a message. The numbers are part of its bytes.
enum class Parameter {
    SHUFFLEDDECK,  // The deck in dealing order.
    BIDTYPE,       // A BidType.
    PLAYACTION,    // A PlayAction.
    GAMESTATE,     // A GameState.
    REQUESTS,      // The id of a request for the game state.
    RELOAD,        // The id of a player who has fallen silent.
};

// What one device tells the others in its room.
struct ServerData {
    using Value =
        std::variant<std::monostate, CardsCollection, BidType, PlayAction, GameState, std::string>;

    Parameter parameter = Parameter::SHUFFLEDDECK;
    // In REQUESTS only: the sender's place in the seating order.
    std::optional<int> networkIndex{};
    // Whether the sender moves for itself. If not, `moves` is the seat that it moves for, counted
    // from its own; a message that is no move has 0.
    bool movesOver = false;
    int moves = 0;
    Value value{};

    bool operator==(const ServerData&) const = default;
};

// The message in the binary object format, padded with zeros as its readers expect.
std::string ConvertToByte(const ServerData& message);

// Nothing unless the bytes start with a message whose value is a plausible one of its kind.
std::optional<ServerData> GetFromByte(std::string_view bytes);

}  // namespace baloot
