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

// An account and an address never share a name.
MoveHolders::MoveHolders(std::string_view playerId, std::string_view source)
    : account("account " + std::string(playerId)), address("address " + std::string(source)) {}

bool MoveMemory::Take(const MoveHolders& holders, std::size_t bytes) {
    while (used + bytes > limit) {
        if (!MakeRoomBesides(holders)) return false;
    }
    used += bytes;
    shares.Add(holders.account, bytes);
    shares.Add(holders.address, bytes);
    return true;
}

void MoveMemory::Give(std::string_view account, std::string_view address, std::size_t bytes) {
    used -= bytes;
    shares.Remove(account, bytes);
    shares.Remove(address, bytes);
}

std::uint64_t MoveMemory::Enrol(MoveLog& log) {
    logs.emplace(++lastAge, &log);
    return lastAge;
}

bool MoveMemory::MakeRoomBesides(const MoveHolders& holders) {
    const std::string largest(shares.Largest());
    if (largest.empty() || largest == holders.account || largest == holders.address) return false;
    const auto oldest =
        std::ranges::find_if(logs, [&](const auto& entry) { return entry.second->Holds(largest); });
    if (oldest == logs.end()) return false;
    oldest->second->ForgetHeldBy(largest);
    return true;
}

MoveLog::MoveLog(MoveMemory& memory, MoveLimits limits)
    : memory(memory), limits(limits), age(memory.Enrol(*this)) {}

MoveLog::~MoveLog() {
    while (!entries.empty()) Erase(entries.begin());
    memory.Leave(age);
}

// The message, the seat's name and the entry around them, each as the allocator hands it out.
std::size_t MoveLog::CostOf(const Place& place, const std::string& message) {
    using Node = decltype(entries)::value_type;
    return sizeof(Node) + kTreeNodeLinks + kBlockOverhead + OutsideBytes(place.second) +
           OutsideBytes(message);
}

const std::string* MoveLog::Add(const protocol::Move& move, std::string_view address) {
    Place place(move.turn, move.seat);
    if (move.turn < firstTurn || entries.contains(place)) return nullptr;

    std::string message = protocol::Encode(move);
    message.shrink_to_fit();
    const std::size_t cost = CostOf(place, message);
    const MoveHolders holders(move.sender, address);
    const auto sent = held.find(holders.account);
    const std::size_t senderBytes = sent == held.end() ? 0 : sent->second;
    // Making room may forget moves of this log too, which leaves more room within its limits.
    if (senderBytes + cost > limits.perSender || bytes + cost > limits.perRoom ||
        !memory.Take(holders, cost)) {
        return nullptr;
    }

    bytes += cost;
    Entry entry{Charge(holders.account, cost), Charge(holders.address, cost), std::move(message),
                cost};
    const auto added = entries.emplace(std::move(place), std::move(entry));
    return &added.first->second.message;
}

void MoveLog::ForgetBefore(protocol::Turn turn) {
    firstTurn = std::max(firstTurn, turn);
    while (!entries.empty() && entries.begin()->first.first < firstTurn) Erase(entries.begin());
}

void MoveLog::ForgetHeldBy(std::string_view holder) {
    for (auto entry = entries.begin(); entry != entries.end();) {
        const Entry& kept = entry->second;
        const bool charged = kept.account->first == holder || kept.address->first == holder;
        const auto next = std::next(entry);
        if (charged) Erase(entry);
        entry = next;
    }
}

MoveLog::Holdings::iterator MoveLog::Charge(const std::string& holder, std::size_t cost) {
    const auto holding = held.try_emplace(holder, 0).first;
    holding->second += cost;
    return holding;
}

void MoveLog::Discharge(Holdings::iterator holding, std::size_t cost) {
    if ((holding->second -= cost) == 0) held.erase(holding);
}

void MoveLog::Erase(std::map<Place, Entry>::iterator entry) {
    const Entry& kept = entry->second;
    memory.Give(kept.account->first, kept.address->first, kept.cost);
    Discharge(kept.account, kept.cost);
    Discharge(kept.address, kept.cost);
    bytes -= kept.cost;
    entries.erase(entry);
}

}  // namespace server
