#include <algorithm>
#include <type_traits>

#include "services/online/network_manager.h"
#include "services/player/numbers.h"

namespace baloot {
namespace {

constexpr Parameter KindOf(const TableMove& move) {
    if (std::holds_alternative<BidType>(move)) return Parameter::BIDTYPE;
    if (std::holds_alternative<PlayAction>(move)) return Parameter::PLAYACTION;
    return Parameter::SHUFFLEDDECK;
}

// The value as another variant; no value when that has no place for its type.
template <class To, class From>
To Convert(const From& from) {
    return std::visit(
        []<class T>(const T& value) {
            if constexpr (std::is_constructible_v<To, std::in_place_type_t<T>, T>) {
                return To(std::in_place_type<T>, value);
            } else {
                return To();
            }
        },
        from);
}

}  // namespace

std::optional<TableMove> NetworkManager::TakeMove(PlayerPosition seat) {
    const protocol::Move* move = IsInRoom() ? client.Room()->FindMove(turn, SeatId(seat)) : nullptr;
    if (move == nullptr) return std::nullopt;
    ++turn;
    return ReadMove(*move, seat);
}

void NetworkManager::SendMove(PlayerPosition seat, const TableMove& move) {
    const bool onBehalf = seat != PlayerPosition::SOUTH && seat != PlayerPosition::NONE;
    SendData(SeatId(seat), {.parameter = KindOf(move),
                            .movesOver = !onBehalf,
                            .moves = onBehalf ? SeatIndex(seat) : 0,
                            .value = Convert<ServerData::Value>(move)});
}

bool NetworkManager::DoesNeedHelp(PlayerPosition seat) const {
    return IsMasterClient() && (seat == PlayerPosition::NONE || !IsPlayerActive(seat));
}

// The relay, which knows whether the room really stands still, disconnects the player.
void NetworkManager::ReloadPlayerInGame(PlayerPosition seat) {
    if (!IsInRoom()) return;
    const bool ownMove = seat != PlayerPosition::NONE && IsPlayerActive(seat);
    const std::string silent = ownMove ? SeatId(seat) : client.Room()->roster.master;
    if (IsMasterClient()) SendNotice({.parameter = Parameter::RELOAD, .value = silent}, turn);
    client.ReportSilence(silent);
}

// Anybody can fill its own places in advance, so only the moves that take a master are counted.
int NetworkManager::MovesBehind() const {
    if (!IsInRoom()) return 0;
    std::int64_t behind = 0;
    for (const auto& [place, move] : client.Room()->moves) {
        if (move.sender != move.seat) behind = std::int64_t{move.turn} + 1 - turn;
    }
    return SaturatingAdd(0, std::max<std::int64_t>(behind, 0));
}

bool NetworkManager::IsAlone() const {
    return IsInRoom() && client.Room()->ConnectedCount() == 1;
}

std::uint64_t NetworkManager::SharedSeed() const {
    constexpr std::uint64_t kMultiplier = 131;
    std::uint64_t seed = turn;
    for (const char letter : seating.chatChannel) {
        seed = seed * kMultiplier + static_cast<unsigned char>(letter);
    }
    return seed;
}

void NetworkManager::SendData(const std::string& seatId, const ServerData& message) {
    client.OfferMove({turn, seatId, savedTurn, ConvertToByte(message)});
}

void NetworkManager::SendNotice(const ServerData& message, platform::Turn about) {
    client.PostNotice(about, ConvertToByte(message));
}

const std::string& NetworkManager::SeatId(PlayerPosition seat) const {
    static const std::string kTable;
    return seat == PlayerPosition::NONE ? kTable : seating.chairs[seat];
}

// The relay has seen to it that only the seat's player or the master filled this place. The verdict
// depends on nothing but the move and the seating, so every device reaches the same.
TableMove NetworkManager::ReadMove(const protocol::Move& move, PlayerPosition seat) const {
    const PlayerPosition sender = seating.SeatOf(move.sender);
    const std::optional<ServerData> message = GetFromByte(move.payload);
    if (sender == PlayerPosition::NONE || !message) return {};

    const int claimedSeat = message->movesOver ? 0 : message->moves;
    if (seat != PlayerPosition::NONE && claimedSeat != StepsBetween(sender, seat)) return {};
    return Convert<TableMove>(message->value);
}

}  // namespace baloot
