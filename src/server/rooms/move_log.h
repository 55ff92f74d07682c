#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "protocol/realtime.h"

namespace server {

// What the kept moves of all rooms occupy together. A move that does not fit asks the owner to make
// room, as often as it answers that it could.
class MoveMemory {
public:
    MoveMemory(std::size_t limit, std::function<bool()> makeRoom)
        : limit(limit), makeRoom(std::move(makeRoom)) {}

    // Whether the bytes fit, once room has been made if need be. If so, they are taken.
    bool Take(std::size_t bytes);
    void Give(std::size_t bytes) { used -= bytes; }
    std::size_t Used() const { return used; }

private:
    std::size_t limit;
    std::size_t used = 0;
    std::function<bool()> makeRoom;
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
    MoveLog(MoveMemory& memory, MoveLimits limits) : memory(memory), limits(limits) {}
    MoveLog(const MoveLog&) = delete;
    MoveLog& operator=(const MoveLog&) = delete;
    ~MoveLog();

    // The move as it is to be sent. Null when its place is taken or forgotten, or it does not fit.
    const std::string* Add(const protocol::Move& move);
    void ForgetBefore(protocol::Turn turn);

    protocol::Turn FirstTurn() const { return firstTurn; }
    // What the kept moves occupy, their entries included.
    std::size_t Bytes() const { return bytes; }

    template <typename Visitor>
    void ForEachMessage(Visitor visit) const {
        for (const auto& [place, entry] : entries) visit(entry.message);
    }

private:
    using Place = std::pair<protocol::Turn, std::string>;

    struct Entry {
        std::size_t* senderBytes;
        std::string message;
        std::size_t cost;
    };

    static std::size_t CostOf(const Place& place, const std::string& message);

    MoveMemory& memory;
    MoveLimits limits;
    std::map<Place, Entry> entries;
    std::map<std::string, std::size_t> bytesBySender;
    std::size_t bytes = 0;
    protocol::Turn firstTurn = 0;
};

}  // namespace server
