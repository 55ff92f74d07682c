/*
 * Queues the messages of each socket and counts the waiting bytes by socket, by address and in
 * total. The queues and the counts are separate: the owner reports queued bytes through Add, and
 * written or replaced ones through Remove. Each update goes through Change, which keeps the counts
 * and the order by size in step.
 */
#include "server/net/outboxes.h"

namespace server {

void Outbox::Push(std::string message) {
    messages.push_back(std::move(message));
}

std::size_t Outbox::PushReplacing(std::string message) {
    std::size_t replaced = 0;
    if (replaceable != messages.end() && replaceable != messages.begin()) {
        replaced = replaceable->size();
        messages.erase(replaceable);
    }
    messages.push_back(std::move(message));
    replaceable = std::prev(messages.end());
    return replaced;
}

void Outbox::PopFront() {
    // Erasing the front would leave the iterator dangling, so it is reset first.
    if (replaceable == messages.begin()) replaceable = messages.end();
    messages.pop_front();
}

void Outboxes::Add(Socket socket, std::string_view address, std::size_t bytes) {
    Queue& queue = queues.try_emplace(socket, Queue{std::string(address), 0}).first->second;
    Change(socket, queue, bytes, true);
    // Eight sockets with 2 MiB each and a ninth with 1 MiB make 17 MiB for one address; dropping
    // one of the eight leaves 15, within kLimits.
    if (queue.bytes > limits.perSocket) {
        Forget(socket);
        drop(socket);
    }
    while (addresses.Of(address) > limits.perAddress) DropLargestOf(address);
    while (addresses.Total() > limits.total) DropLargestOf(addresses.Largest());
}

void Outboxes::Remove(Socket socket, std::size_t bytes) {
    const auto found = queues.find(socket);
    if (found != queues.end()) Change(socket, found->second, bytes, false);
}

void Outboxes::Forget(Socket socket) {
    const auto found = queues.find(socket);
    if (found == queues.end()) return;
    Change(socket, found->second, found->second.bytes, false);
    const auto own = socketsOf.find(found->second.address);
    if (own != socketsOf.end() && own->second.empty()) socketsOf.erase(own);
    queues.erase(found);
}

void Outboxes::Change(Socket socket, Queue& queue, std::size_t bytes, bool adds) {
    BySize& own = socketsOf[queue.address];
    // The set is sorted by size, so the old pair must go before the size changes.
    own.erase({queue.bytes, socket});
    if (adds) {
        queue.bytes += bytes;
        addresses.Add(queue.address, bytes);
    } else {
        queue.bytes -= bytes;
        addresses.Remove(queue.address, bytes);
    }
    if (queue.bytes > 0) own.emplace(queue.bytes, socket);
}

void Outboxes::DropLargestOf(std::string_view address) {
    // An address over its limit has bytes waiting, so its set is not empty.
    const Socket largest = socketsOf.find(address)->second.begin()->second;
    Forget(largest);
    drop(largest);
}

}  // namespace server
