#include "server/rooms/move_log.h"

#include <algorithm>

#include "protocol/codec.h"

namespace server {
namespace {

// What keeping a move costs beyond its message, so that tiny moves use up the allowance too.
constexpr std::size_t kEntryOverhead = 256;

}  // namespace

const std::string* MoveLog::Add(const protocol::Move& move) {
    auto place = std::pair(move.turn, move.seat);
    if (move.turn < firstTurn || entries.contains(place)) return nullptr;

    std::string message = protocol::Encode(move);
    std::size_t& senderBytes = bytesBySender[move.sender];
    const std::size_t cost = message.size() + kEntryOverhead;
    if (senderBytes + cost > kMaxBytesPerSender) return nullptr;

    senderBytes += cost;
    const auto added = entries.emplace(std::move(place), Entry{&senderBytes, std::move(message)});
    return &added.first->second.message;
}

void MoveLog::ForgetBefore(protocol::Turn turn) {
    firstTurn = std::max(firstTurn, turn);
    while (!entries.empty() && entries.begin()->first.first < firstTurn) {
        const Entry& oldest = entries.begin()->second;
        *oldest.senderBytes -= oldest.message.size() + kEntryOverhead;
        entries.erase(entries.begin());
    }
}

}  // namespace server
