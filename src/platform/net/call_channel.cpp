/*
 * Queues calls, sends them over one link and matches replies to them by id. Poll drives this: it
 * advances the clock, runs deferred work, polls the link, ends overdue calls and then closes or
 * reopens the link as needed. A call stays in pending, sent or not, until a reply, its time limit
 * or a lost connection removes it, so the queue is also the list of what to send on a new
 * connection.
 */
#include "platform/net/call_channel.h"

#include <algorithm>

namespace platform {
namespace {

constexpr double kShortestRetrySeconds = 0.25;
constexpr double kLongestRetrySeconds = 4;

}  // namespace

CallChannel::CallChannel(Transport& transport, std::string_view path)
    : link(transport, path,
           {
               .opened = [this] { OnOpened(); },
               .message = [this](std::string_view message) { OnMessage(message); },
               .closed = [this](std::string_view) { OnLost(); },
           }) {}

void CallChannel::Poll(double elapsedSeconds) {
    now += elapsedSeconds;
    // The list is emptied first, so work that defers more work adds it to the next Poll.
    for (const auto& work : std::exchange(deferred, {})) work();
    link.Poll(elapsedSeconds);
    // All calls get the same limit and keep their order, so the front one is due first.
    if (!pending.empty() && pending.front().deadline <= now) {
        FailWhere(Status::TimedOut, [this](const Pending& call) { return call.deadline <= now; });
    }

    if (greeting.empty() && pending.empty()) {
        link.Close();
    } else if (link.IsClosed() && now >= nextAttempt) {
        link.Connect();
    }
}

double CallChannel::SecondsUntilDue() const {
    if (!deferred.empty()) return 0;
    double due = link.SecondsUntilDue();
    if (!pending.empty()) due = std::min(due, pending.front().deadline - now);
    if (greeting.empty() && pending.empty()) {
        if (!link.IsClosed()) return 0;
    } else if (link.IsClosed()) {
        due = std::min(due, nextAttempt - now);
    }
    return std::max(due, 0.0);
}

void CallChannel::Enqueue(Pending call) {
    if (call.message.size() > protocol::kMaxMessageBytes) {
        // Deferred, so that the callback does not run inside the caller's own request.
        Defer([complete = std::move(call.complete)] { complete(Status::Invalid, {}); });
        return;
    }
    call.deadline = now + kTimeLimitSeconds;
    pending.push_back(std::move(call));
    // A link that is still connecting needs nothing here, because OnOpened sends the whole queue.
    if (link.IsOpen()) {
        Transmit(pending.back());
    } else if (link.IsClosed()) {
        link.Connect();
    }
}

void CallChannel::Transmit(Pending& call) {
    link.Send(call.message);
    call.sent = true;
}

void CallChannel::OnOpened() {
    if (!greeting.empty()) link.Send(greeting);
    for (Pending& call : pending) Transmit(call);
}

void CallChannel::OnMessage(std::string_view message) {
    if (const auto reply = protocol::Decode<protocol::Reply>(message)) {
        OnReply(*reply);
    } else if (const auto push = protocol::Decode<protocol::Push>(message)) {
        if (pushHandler) pushHandler(push->data);
    } else {
        link.Close();
        OnLost();
    }
}

void CallChannel::OnReply(const protocol::Reply& reply) {
    if (reply.id == kGreetingId && reply.status == Status::ServerFault) {
        link.Close();
        OnLost();
        return;
    }
    retryDelay = 0;

    // The greeting and calls that ran out of time have nobody waiting.
    const auto call = std::ranges::find(pending, reply.id, &Pending::id);
    if (call == pending.end()) return;
    // Taken out and erased before it runs, because the callback may add calls and so invalidate
    // the iterator.
    const Completion complete = std::move(call->complete);
    pending.erase(call);
    complete(reply.status, reply.answer);
}

void CallChannel::OnLost() {
    // Losses in a row wait 0.25, 0.5, 1, 2 and then 4 seconds, until OnReply resets the delay.
    retryDelay = std::clamp(retryDelay * 2, kShortestRetrySeconds, kLongestRetrySeconds);
    nextAttempt = now + retryDelay;
    // Without a session every waiting call fails. With one, only calls that were sent and must not
    // be repeated do; the rest wait for OnOpened.
    FailWhere(Status::Unreachable, [this](const Pending& call) {
        return greeting.empty() || (call.sent && call.repeat == Repeat::Never);
    });
}

// The calls leave the queue before any of them is told, because callbacks make further calls.
void CallChannel::FailWhere(Status status, const std::function<bool(const Pending&)>& doomed) {
    std::vector<Completion> failed;
    for (Pending& call : std::exchange(pending, {})) {
        if (doomed(call)) {
            failed.push_back(std::move(call.complete));
        } else {
            pending.push_back(std::move(call));
        }
    }
    for (const Completion& complete : failed) complete(status, {});
}

}  // namespace platform
