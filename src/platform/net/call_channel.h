#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/link.h"
#include "platform/net/result.h"
#include "protocol/codec.h"

namespace platform {

// Carries calls to one service. It connects when there is something to ask. Once it has a session
// it stays connected, and calls wait for it to reconnect; without one they fail as soon as the
// server turns out to be unreachable.
class CallChannel {
public:
    static constexpr double kTimeLimitSeconds = 15;

    // What becomes of a call that was sent but not answered when the connection broke.
    enum class Repeat { Safe, Never };

    CallChannel(Transport& transport, std::string_view path);
    CallChannel(const CallChannel&) = delete;
    CallChannel& operator=(const CallChannel&) = delete;

    template <typename Request>
    void Call(Request request, Callback<typename Request::Answer> done,
              Repeat repeat = Repeat::Safe) {
        using Answer = typename Request::Answer;
        const std::uint32_t id = ++lastId;
        std::string message = protocol::Encode(protocol::Call<Request>{id, std::move(request)});
        Completion complete = [done = std::move(done)](Status status, std::string_view answer) {
            if (done) done(ToResult<Answer>(status, answer));
        };
        Enqueue({id, std::move(message), std::move(complete), repeat});
    }

    // Every new connection begins with this request, ahead of the waiting calls.
    template <typename Request>
    void KeepSession(Request login) {
        greeting = protocol::Encode(protocol::Call<Request>{kGreetingId, std::move(login)});
    }
    void EndSession() { greeting.clear(); }

    // Runs the work in the next Poll.
    void Defer(std::function<void()> work) { deferred.push_back(std::move(work)); }
    void SetPushHandler(std::function<void(const TextMap&)> handler) {
        pushHandler = std::move(handler);
    }

    void Poll(double elapsedSeconds);
    // Seconds from the last Poll until one has something to do without news from the socket.
    double SecondsUntilDue() const;

private:
    static constexpr std::uint32_t kGreetingId = 0;

    using Completion = std::function<void(Status, std::string_view answer)>;

    struct Pending {
        std::uint32_t id = 0;
        std::string message;
        Completion complete;
        Repeat repeat = Repeat::Safe;
        bool sent = false;
        double deadline = 0;
    };

    template <typename Answer>
    static Result<Answer> ToResult(Status status, std::string_view bytes) {
        if (status != Status::Ok) return {.status = status};
        std::optional<Answer> answer = protocol::DecodeFields<Answer>(bytes);
        if (!answer) return {.status = Status::ServerFault};
        return {.value = std::move(*answer)};
    }

    void Enqueue(Pending call);
    void Transmit(Pending& call);
    void OnOpened();
    void OnMessage(std::string_view message);
    void OnReply(const protocol::Reply& reply);
    void OnLost();
    void FailWhere(Status status, const std::function<bool(const Pending&)>& doomed);

    Link link;
    std::deque<Pending> pending;
    std::vector<std::function<void()>> deferred;
    std::function<void(const TextMap&)> pushHandler;
    std::string greeting;
    std::uint32_t lastId = kGreetingId;
    double now = 0;
    double nextAttempt = 0;
    double retryDelay = 0;
};

}  // namespace platform
