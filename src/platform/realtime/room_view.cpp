#include "platform/realtime/room_view.h"

#include <algorithm>

namespace platform {

const RoomPlayer* RoomView::FindPlayer(std::string_view playerId) const {
    const auto found = std::ranges::find(roster.players, playerId, &RoomPlayer::playerId);
    return found == roster.players.end() ? nullptr : &*found;
}

const protocol::Move* RoomView::FindMove(Turn turn, const std::string& seat) const {
    const auto found = moves.find({turn, seat});
    return found == moves.end() ? nullptr : &found->second;
}

bool RoomView::HasMoveIn(Turn turn) const {
    const auto found = moves.lower_bound({turn, ""});
    return found != moves.end() && found->second.turn == turn;
}

int RoomView::ConnectedCount() const {
    return static_cast<int>(std::ranges::count(roster.players, true, &RoomPlayer::connected));
}

void RoomView::ForgetMovesBefore(Turn turn) {
    firstTurn = std::max(firstTurn, turn);
    moves.erase(moves.begin(), moves.lower_bound({firstTurn, ""}));
}

}  // namespace platform
