#include "server/rooms/move_log.h"

#include <algorithm>

#include "protocol/codec.h"

namespace server {
namespace {

// What the allocator adds to each block that it hands out.
constexpr std::size_t kBlockOverhead = 16;
// A node of a tree holds its colour and three links besides its value.
constexpr std::size_t kTreeNodeLinks = 4 * sizeof(void*);

// What a string holds outside itself: nothing while it is short enough to keep its characters in.
std::size_t OutsideBytes(const std::string& text) {
    const std::size_t inside = std::string().capacity();
    return text.capacity() > inside ? text.capacity() + 1 + kBlockOverhead : 0;
}

}  // namespace

bool MoveMemory::Take(std::size_t bytes) {
    while (used + bytes > limit) {
        if (!makeRoom()) return false;
    }
    used += bytes;
    return true;
}

MoveLog::~MoveLog() {
    memory.Give(bytes);
}

// The message, the seat's name and the entry around them, each as the allocator hands it out.
std::size_t MoveLog::CostOf(const Place& place, const std::string& message) {
    using Node = decltype(entries)::value_type;
    return sizeof(Node) + kTreeNodeLinks + kBlockOverhead + OutsideBytes(place.second) +
           OutsideBytes(message);
}

const std::string* MoveLog::Add(const protocol::Move& move) {
    Place place(move.turn, move.seat);
    if (move.turn < firstTurn || entries.contains(place)) return nullptr;

    std::string message = protocol::Encode(move);
    message.shrink_to_fit();
    const std::size_t cost = CostOf(place, message);
    std::size_t& senderBytes = bytesBySender[move.sender];
    if (senderBytes + cost > limits.perSender || bytes + cost > limits.perRoom ||
        !memory.Take(cost)) {
        return nullptr;
    }

    senderBytes += cost;
    bytes += cost;
    const auto added =
        entries.emplace(std::move(place), Entry{&senderBytes, std::move(message), cost});
    return &added.first->second.message;
}

void MoveLog::ForgetBefore(protocol::Turn turn) {
    firstTurn = std::max(firstTurn, turn);
    while (!entries.empty() && entries.begin()->first.first < firstTurn) {
        const Entry& oldest = entries.begin()->second;
        *oldest.senderBytes -= oldest.cost;
        bytes -= oldest.cost;
        memory.Give(oldest.cost);
        entries.erase(entries.begin());
    }
}

}  // namespace server
