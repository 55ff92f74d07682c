#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "protocol/realtime.h"

namespace server {

// The moves of a room that some member may still need: at most one for each turn and seat.
//
// The relay cannot know whose turn it is. Keeping the seats apart means that a member who moves
// out of turn fills only a place that nobody reads, and so cannot hold up the game.
class MoveLog {
public:
    // What one member's moves may occupy. A whole game takes less.
    static constexpr std::size_t kMaxBytesPerSender = std::size_t{1024} * 1024;

    // The move as it is to be sent. Null when its place is taken or forgotten, or its sender has
    // no room left.
    const std::string* Add(const protocol::Move& move);
    void ForgetBefore(protocol::Turn turn);

    protocol::Turn FirstTurn() const { return firstTurn; }

    template <typename Visitor>
    void ForEachMessage(Visitor visit) const {
        for (const auto& [place, entry] : entries) visit(entry.message);
    }

private:
    struct Entry {
        std::size_t* senderBytes;
        std::string message;
    };

    std::map<std::pair<protocol::Turn, std::string>, Entry> entries;
    std::map<std::string, std::size_t> bytesBySender;
    protocol::Turn firstTurn = 0;
};

}  // namespace server
