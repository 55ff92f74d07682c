#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "server/ledger/budget.h"

namespace server {

// The next reads of the connections that have not signed in, which take turns by address and run
// a few at a time. Thousands of such sockets that speak at once would otherwise hold the one
// thread for as long as answering them all takes, while a player's keep-alive waits behind them;
// between two stretches the loop hears everybody else.
class ReadTurns {
public:
    // About half a millisecond of reading and answering.
    static constexpr std::size_t kReadsInAStretch = 16;

    using Read = std::function<void()>;

    // Puts the read behind the others of its address.
    void Wait(std::string_view address, Read read);
    // Starts the waiting reads, one of each address in turn, at most kReadsInAStretch of them. A
    // read may wait again while it runs. True when reads are still waiting.
    bool RunStretch();

    bool Empty() const { return turns.empty(); }

private:
    ByAddress<std::deque<Read>> waiting;
    // The addresses with reads waiting, the one whose turn it is first.
    std::deque<std::string> turns;
};

}  // namespace server
