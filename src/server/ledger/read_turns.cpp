/*
 * Keeps a queue of reads for each address and runs them in rotation; an address stands in turns
 * exactly once for as long as it has an entry in waiting.
 */
#include "server/ledger/read_turns.h"

#include <utility>

namespace server {

void ReadTurns::Wait(std::string_view address, Read read) {
    auto entry = waiting.find(address);
    if (entry == waiting.end()) {
        entry = waiting.try_emplace(std::string(address)).first;
        turns.push_back(entry->first);
    }
    entry->second.push_back(std::move(read));
}

bool ReadTurns::RunStretch() {
    for (std::size_t started = 0; started < kReadsInAStretch && !turns.empty(); ++started) {
        const auto found = waiting.find(turns.front());
        std::string address = std::move(turns.front());
        turns.pop_front();
        Read read = std::move(found->second.front());
        found->second.pop_front();
        if (found->second.empty()) {
            waiting.erase(found);
        } else {
            turns.push_back(std::move(address));
        }
        // The read runs last, when both containers agree again, because it may call Wait and
        // change them.
        read();
    }
    return !turns.empty();
}

}  // namespace server
