/*
 * Keeps one socket to a service alive with timers that Poll advances by the caller's elapsed time.
 * Poll hands the socket's events to the handlers first, and only then judges silence or sends a
 * keep-alive. A lost connection is closed and reported; starting another is left to the handler.
 */
#include "platform/net/link.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "protocol/envelope.h"

namespace platform {
namespace {

constexpr double kKeepAliveSeconds = protocol::kKeepAliveInterval.count();
constexpr double kSilenceSeconds = protocol::kClientSilenceLimit.count();
// A server that never stops sending must not hold up a frame.
constexpr int kMaxEventsPerPoll = 1024;

}  // namespace

Link::Link(Transport& transport, std::string_view path, Handlers handlers)
    : transport(transport), path(path), handlers(std::move(handlers)) {}

void Link::Connect() {
    Close();
    socket = transport.Open(path);
    sinceHeard = sinceSent = sinceKeepAlive = 0;
}

void Link::Close() {
    socket.reset();
    open = false;
}

void Link::Send(std::string message) {
    if (!socket) return;
    socket->Send(std::move(message));
    sinceSent = 0;
}

void Link::Poll(double elapsedSeconds) {
    sinceHeard += elapsedSeconds;
    sinceSent += elapsedSeconds;
    sinceKeepAlive += elapsedSeconds;

    // A connection that a handler starts waits for the next poll, so retries cannot spin.
    for (int count = 0; socket && count < kMaxEventsPerPoll; ++count) {
        const std::optional<SocketEvent> event = socket->NextEvent();
        if (!event) break;
        Deliver(*event);
        // False after a loss, and after a handler closed or reconnected: the checks below would
        // then judge a connection that is gone or new.
        if (!open) return;
    }

    if (!socket) return;
    if (sinceHeard >= kSilenceSeconds) {
        Lose("the server does not answer");
    } else if (open) {
        KeepAlive();
    }
}

double Link::SecondsUntilDue() const {
    if (!socket) return std::numeric_limits<double>::infinity();
    double due = kSilenceSeconds - sinceHeard;
    if (open) {
        // Mirrors KeepAlive, where both waits must pass, hence the later one. Say the interval is
        // 10 and the limit 30: heard 4, sent 7 and kept alive 12 seconds ago give max(3, -2) = 3,
        // then min(26, 3) = 3.
        const double quiet = std::max(sinceHeard, sinceSent);
        due =
            std::min(due, std::max(kKeepAliveSeconds - quiet, kKeepAliveSeconds - sinceKeepAlive));
    }
    return std::max(due, 0.0);
}

void Link::Deliver(const SocketEvent& event) {
    sinceHeard = 0;
    switch (event.kind) {
        case SocketEvent::Kind::Opened:
            open = true;
            if (handlers.opened) handlers.opened();
            break;
        case SocketEvent::Kind::Message:
            if (event.data != protocol::kKeepAlive) handlers.message(event.data);
            break;
        case SocketEvent::Kind::Closed:
            Lose(event.data);
            break;
    }
}

// Each side must hear from the other, so quiet in either direction calls for a keep-alive.
void Link::KeepAlive() {
    const double quiet = std::max(sinceHeard, sinceSent);
    // Without the second test, a server that stays quiet would be sent a keep-alive on every poll.
    if (quiet < kKeepAliveSeconds || sinceKeepAlive < kKeepAliveSeconds) return;
    Send(std::string(protocol::kKeepAlive));
    sinceKeepAlive = 0;
}

void Link::Lose(std::string_view reason) {
    // Comes first, so that a connection started by the handler is not torn down here.
    Close();
    handlers.closed(reason);
}

}  // namespace platform
