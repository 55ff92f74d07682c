#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "server/config.h"
#include "server/ledger/budget.h"
#include "server/ledger/shares.h"

namespace server {

// The messages that wait for one socket, the first of them being written. A message pushed as
// replacing takes the place of the last one pushed so, unless that one is being written already.
class Outbox {
public:
    void Push(std::string message);
    // Answers the bytes of the message that it replaced, if any.
    std::size_t PushReplacing(std::string message);

    bool Empty() const { return messages.empty(); }
    std::size_t Size() const { return messages.size(); }
    const std::string& Front() const { return messages.front(); }
    void PopFront();

private:
    std::list<std::string> messages;
    // The last pushed as replacing, or the end.
    std::list<std::string>::iterator replaceable = messages.end();
};

// What waits to be written to the sockets: of each socket, of each address, and of all. A peer
// that does not read cannot so hold more than its share. Beyond a limit, the socket with the most
// waiting of the address with the most waiting is dropped, until all is within the limits again;
// that may be the socket that has just had more.
class Outboxes {
public:
    using Socket = std::uint64_t;

    struct Limits {
        std::size_t perSocket = 0;
        std::size_t perAddress = 0;
        std::size_t total = 0;
    };
    // A player who comes back is sent a whole log of moves, up to 2 MiB, at once. Four players
    // behind one router may all be doing that.
    static constexpr Limits kLimits = {
        .perSocket = 2 * kMebibyte, .perAddress = 16 * kMebibyte, .total = 128 * kMebibyte};

    // `drop` ends a socket. It must not call back into this, and the socket's owner forgets it.
    Outboxes(Limits limits, std::function<void(Socket)> drop)
        : limits(limits), drop(std::move(drop)) {}

    void Add(Socket socket, std::string_view address, std::size_t bytes);
    // Bytes that have been written, or will not be after all.
    void Remove(Socket socket, std::size_t bytes);
    // The socket is gone, and nothing waits for it any longer.
    void Forget(Socket socket);
    std::size_t Total() const { return addresses.Total(); }

private:
    struct Queue {
        std::string address;
        std::size_t bytes = 0;
    };
    using BySize = std::set<std::pair<std::size_t, Socket>, std::greater<>>;

    void Change(Socket socket, Queue& queue, std::size_t bytes, bool adds);
    void DropLargestOf(std::string_view address);

    Limits limits;
    std::function<void(Socket)> drop;
    std::unordered_map<Socket, Queue> queues;
    ByAddress<BySize> socketsOf;
    Shares addresses;
};

}  // namespace server
