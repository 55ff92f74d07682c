#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/realtime.h"
#include "server/ledger/shares.h"

namespace server {

class MoveLog;

// The two holders that a kept move is charged to: the account that sent it and its address.
struct MoveHolders {
    std::string account;
    std::string address;

    MoveHolders(std::string_view playerId, std::string_view source);
};

// What the kept moves of all rooms occupy together, and what each account and each address holds
// of it. A move that does not fit makes the largest holder lose its moves in the oldest room where
// it has any, as often as need be, so that those who keep little are never refused for those who
// keep much. A sender that is itself the largest holder is refused instead.
class MoveMemory {
public:
    explicit MoveMemory(std::size_t limit) : limit(limit) {}
    MoveMemory(const MoveMemory&) = delete;
    MoveMemory& operator=(const MoveMemory&) = delete;

    // Whether the bytes fit, once room has been made if need be. If so, they are taken.
    bool Take(const MoveHolders& holders, std::size_t bytes);
    void Give(std::string_view account, std::string_view address, std::size_t bytes);
    std::size_t Used() const { return used; }
    std::size_t HeldBy(std::string_view holder) const { return shares.Of(holder); }

private:
    friend class MoveLog;

    // Logs say when they begin and end, so that the oldest is found first.
    std::uint64_t Enrol(MoveLog& log);
    void Leave(std::uint64_t age) { logs.erase(age); }
    bool MakeRoomBesides(const MoveHolders& holders);

    std::size_t limit;
    std::size_t used = 0;
    Shares shares;
    std::map<std::uint64_t, MoveLog*> logs;
    std::uint64_t lastAge = 0;
};

// What the moves of one member and of one room may occupy. A whole game takes far less.
struct MoveLimits {
    std::size_t perSender = 0;
    std::size_t perRoom = 0;
};

// The moves of a room that some member may still need: at most one for each turn and seat. What
// they occupy counts against the limits and the memory, which must outlive the log.
//
// The relay cannot know whose turn it is. Keeping the seats apart means that a member who moves
// out of turn fills only a place that nobody reads, and so cannot hold up the game.
class MoveLog {
public:
    MoveLog(MoveMemory& memory, MoveLimits limits);
    MoveLog(const MoveLog&) = delete;
    MoveLog& operator=(const MoveLog&) = delete;
    ~MoveLog();

    // The move, sent from that address, as it is to be sent. Null when its place is taken or
    // forgotten, or it does not fit.
    const std::string* Add(const protocol::Move& move, std::string_view address);
    void ForgetBefore(protocol::Turn turn);
    // Forgets the moves charged to the holder, an account or an address as MoveHolders names it.
    void ForgetHeldBy(std::string_view holder);

    protocol::Turn FirstTurn() const { return firstTurn; }
    // What the kept moves occupy, their entries included.
    std::size_t Bytes() const { return bytes; }
    bool Holds(std::string_view holder) const { return held.contains(holder); }

    template <typename Visitor>
    void ForEachMessage(Visitor visit) const {
        for (const auto& [place, entry] : entries) visit(entry.message);
    }

private:
    using Place = std::pair<protocol::Turn, std::string>;
    // What each holder has in this log.
    using Holdings = std::map<std::string, std::size_t, std::less<>>;

    struct Entry {
        Holdings::iterator account;
        Holdings::iterator address;
        std::string message;
        std::size_t cost;
    };

    static std::size_t CostOf(const Place& place, const std::string& message);
    Holdings::iterator Charge(const std::string& holder, std::size_t cost);
    void Discharge(Holdings::iterator holding, std::size_t cost);
    void Erase(std::map<Place, Entry>::iterator entry);

    MoveMemory& memory;
    MoveLimits limits;
    std::uint64_t age;
    std::map<Place, Entry> entries;
    Holdings held;
    std::size_t bytes = 0;
    protocol::Turn firstTurn = 0;
};

}  // namespace server
