/*
 * Turns fuzzer bytes into a run of server events, new requests and waits. The scene is the
 * clients' transport, and each socket it opens reads from the queue kept for its path. Actions
 * push events into those queues, and polling lets the clients take them. Callbacks raise a counter
 * for each request, and the counters are judged after one last long poll.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/net/call_channel.h"
#include "platform/realtime/chat_client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/social/social_client.h"

// A server sends anything to the four clients. Whatever it is, each request ends exactly once.
namespace {

using namespace platform;
using Kind = SocketEvent::Kind;
using Events = std::deque<SocketEvent>;

constexpr std::string_view kPaths[] = {protocol::kBackendPath, protocol::kSocialPath,
                                       protocol::kRealtimePath, protocol::kChatPath};

// Holds only a reference to its queue, so events pushed after the socket opened still reach it,
// and the queue must outlive it.
class ScriptedSocket final : public Socket {
public:
    // A new connection drops whatever was queued for the one before and starts with its own
    // opening.
    explicit ScriptedSocket(Events& events) : events(events) { events = {{Kind::Opened, {}}}; }

    void Send(std::string /*message*/) override {}

    std::optional<SocketEvent> NextEvent() override {
        if (events.empty()) return std::nullopt;
        SocketEvent event = std::move(events.front());
        events.pop_front();
        return event;
    }

private:
    Events& events;
};

class Scene final : private Transport {
public:
    void AskEverything() {
        backend.LogInWithDevice("device", Expect<Login>());
        backend.FetchTitleData(Expect<TextMap>());
        backend.FetchLeaderboard("XP", 1, Expect<std::vector<LeaderboardEntry>>());
        backend.RunScript(protocol::kChallengeScript, {}, Expect<Done>());
        social.SignIn(Expect<SocialSession>());
        social.FetchProfile(Expect<Document>());
        social.FetchRequests(Expect<Document>());
        social.SendRequest({}, Expect<std::vector<Person>>());
        if (chat.IsDisconnected()) chat.Connect({"me", "token"});
        if (!realtime.IsConnected()) realtime.Connect();
    }

    void Act(FuzzedDataProvider& input) {
        enum class Action { Send, Drop, Ask, Join, Leave, Wait, kMaxValue = Wait };
        Events& events = script[input.PickValueInArray(kPaths)];
        switch (input.ConsumeEnum<Action>()) {
            case Action::Send:
                return events.push_back({Kind::Message, input.ConsumeRandomLengthString()});
            case Action::Drop:
                return events.push_back({Kind::Closed, {}});
            case Action::Ask:
                return AskEverything();
            case Action::Join:
                return realtime.JoinRoom("", {});
            case Action::Leave:
                return realtime.LeaveRoom();
            case Action::Wait:
                return Poll(input.ConsumeIntegralInRange(0, 20));
        }
    }

    void Poll(double seconds) {
        backend.Poll(seconds);
        social.Poll(seconds);
        realtime.Poll(seconds);
        chat.Poll(seconds);
    }

    // A request that never ended counts 0 and one that ended twice counts 2, so either leaves
    // fewer ones than entries: 1, 1, 2 has two ones for three requests.
    bool EachRequestEndedOnce() const {
        return std::ranges::count(endings, 1) == std::ssize(endings);
    }

private:
    std::unique_ptr<Socket> Open(std::string_view path) override {
        return std::make_unique<ScriptedSocket>(script[*std::ranges::find(kPaths, path)]);
    }

    template <typename T>
    Callback<T> Expect() {
        // A deque keeps its elements in place as it grows at the end, so the reference captured
        // here stays valid. Success and failure both count as an ending.
        return [&count = endings.emplace_back()](const Result<T>&) { ++count; };
    }

    // Declared before the clients so that the queues and counters still exist while the clients
    // are destroyed.
    std::map<std::string_view, Events> script;
    std::deque<int> endings;
    BackendClient backend{*this};
    SocialClient social{*this, "device"};
    RealtimeClient realtime{*this};
    ChatClient chat{*this};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene scene;
    scene.AskEverything();
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;) {
        scene.Act(input);
        scene.Poll(0);
    }
    // Lets the whole time limit pass at once, so that requests nobody answered have to end before
    // the check.
    scene.Poll(CallChannel::kTimeLimitSeconds);
    if (!scene.EachRequestEndedOnce()) std::abort();
    return 0;
}
