#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "protocol/backend.h"
#include "protocol/codec.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"
#include "protocol/social.h"
#include "server/environment.h"
#include "server/ledger/call_queue.h"
#include "server/server.h"
#include "server/storage_worker.h"
#include "server/store/database.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

// The machine's clock and chance, but the date is not told to the storage worker's thread until
// the test lets go, so that the worker's calls are held there.
class HeldEnvironment final : public Environment {
public:
    std::chrono::milliseconds Uptime() const override { return system.Uptime(); }
    std::int64_t UnixTime() const override {
        if (std::this_thread::get_id() != relay) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return !held; });
        }
        return system.UnixTime();
    }
    std::string RandomBytes(std::size_t count) override { return system.RandomBytes(count); }

    void Release() { HoldWhile(false); }
    void Hold() { HoldWhile(true); }

private:
    void HoldWhile(bool holding) {
        {
            const std::scoped_lock lock(mutex);
            held = holding;
        }
        released.notify_all();
    }

    SystemEnvironment system;
    std::thread::id relay = std::this_thread::get_id();
    mutable std::mutex mutex;
    mutable std::condition_variable released;
    bool held = true;
};

struct ListeningPeer final : Peer {
    void Send(std::string_view message) override {
        if (std::exchange(failsToSend, false)) throw std::bad_alloc();
        received.emplace_back(message);
    }
    void Close() override { closed = true; }

    std::optional<Reply> Replied(std::uint32_t id) const {
        for (const std::string& message : received) {
            std::optional<Reply> reply = Decode<Reply>(message);
            if (reply && reply->id == id) return reply;
        }
        return std::nullopt;
    }

    // What came after keep-alives, decoded as the message kinds given, in order.
    template <typename... Kinds>
    bool Heard() const {
        std::deque<std::string> messages = received;
        std::erase(messages, std::string(kKeepAlive));
        if (messages.size() != sizeof...(Kinds)) return false;
        std::size_t next = 0;
        return (Decode<Kinds>(messages[next++]).has_value() && ...);
    }

    std::deque<std::string> received;
    // Its next Send fails, as when memory runs out.
    bool failsToSend = false;
    bool closed = false;
    ConnectionId id = 0;
};

// The server with its storage worker on a thread of its own. The test's thread is the relay's. The
// overall request budget lets two large calls through at once.
class StorageWorkerTest : public testing::Test {
protected:
    StorageWorkerTest()
        : server(std::make_unique<Server>(
              Config{.requestCostOverall = {.perSecond = 50'000, .burst = 7'000}}, environment,
              *database, [this] { Done(); })) {}

    ~StorageWorkerTest() override {
        environment.Release();
        server.reset();
    }

    ListeningPeer& Connect(std::string_view path, std::string address) {
        ListeningPeer& peer = peers.emplace_back();
        peer.id = server->Accept(path, peer, std::move(address)).value();
        return peer;
    }

    template <typename Request>
    void Send(const ListeningPeer& peer, std::uint32_t id, const Request& request) {
        server->Receive(peer.id, Encode(Call<Request>{id, request}));
    }

    // Logs a device in and has a realtime token issued to it, with the worker let go: the player
    // and the token.
    std::pair<std::string, std::string> PlayerAndToken(const std::string& deviceId) {
        environment.Release();
        ListeningPeer& device = Connect(kBackendPath, "192.0.2.1");
        Send(device, 1, DeviceLogin{deviceId});
        Send(device, 2, IssueRealtimeToken{});
        FinishUntil([&] { return device.Replied(2).has_value(); });
        return {DecodeFields<Login>(device.Replied(1).value().answer).value().playerId,
                DecodeFields<std::string>(device.Replied(2).value().answer).value()};
    }

    // Does what the worker answers, as the relay's thread would when told, until the condition
    // holds. A minute without it fails the test, since nothing else would end it.
    template <typename Condition>
    void FinishUntil(const Condition& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            {
                std::unique_lock lock(mutex);
                told.wait_for(lock, 100ms, [this] { return doneTold; });
                doneTold = false;
            }
            server->FinishStorageCalls();
        }
        ASSERT_TRUE(condition());
    }

private:
    std::mutex mutex;
    std::condition_variable told;
    bool doneTold = false;

protected:
    HeldEnvironment environment;
    std::unique_ptr<Database> database = Database::OpenInMemory();
    std::deque<ListeningPeer> peers;
    std::unique_ptr<Server> server;

private:
    // Called on the worker's thread.
    void Done() {
        {
            const std::scoped_lock lock(mutex);
            doneTold = true;
        }
        told.notify_one();
    }
};

TEST_F(StorageWorkerTest, AKeepAliveIsEchoedWhileStorageCallsAreHeld) {
    ListeningPeer& person = Connect(kSocialPath, "192.0.2.1");
    Send(person, 1, SignIn{"held-device", "Held"});
    ListeningPeer& device = Connect(kBackendPath, "192.0.2.1");
    Send(device, 1, DeviceLogin{"held-device"});
    ListeningPeer& player = Connect(kRealtimePath, "192.0.2.2");

    server->Receive(player.id, kKeepAlive);

    EXPECT_EQ(player.received, std::deque<std::string>{std::string(kKeepAlive)});
    EXPECT_TRUE(person.received.empty());
    EXPECT_TRUE(device.received.empty());
    environment.Release();
    FinishUntil([&] { return person.Replied(1) && device.Replied(1); });
    EXPECT_EQ(person.Replied(1)->status, Status::Ok);
    EXPECT_EQ(device.Replied(1)->status, Status::Ok);
}

// The token is looked up on the worker. Meanwhile the player's keep-alives are echoed and what it
// sends after entering waits, and follows in order once it has entered; a bad token ends the
// connection before anything it sent meanwhile is handled.
TEST_F(StorageWorkerTest, WhatAPlayerSendsWhileItsTokenIsCheckedFollowsItsEntry) {
    const auto [playerId, token] = PlayerAndToken("entering-device");
    environment.Hold();
    ListeningPeer& player = Connect(kRealtimePath, "192.0.2.2");
    ListeningPeer& impostor = Connect(kRealtimePath, "192.0.2.3");
    for (ListeningPeer* peer : {&player, &impostor}) {
        const bool genuine = peer == &player;
        server->Receive(peer->id, Encode(EnterLobby{playerId, genuine ? token : "forged", {}}));
        server->Receive(peer->id, Encode(JoinRoom{"held-room", {}}));
        server->Receive(peer->id, kKeepAlive);
    }
    EXPECT_TRUE((player.Heard<>()));
    EXPECT_EQ(player.received.size(), 1U);

    environment.Release();
    FinishUntil([&] { return player.received.size() >= 3 && impostor.closed; });
    EXPECT_TRUE((player.Heard<LobbyEntered, RoomEntered>()));
    EXPECT_TRUE((impostor.Heard<EntryRefused>()));
    EXPECT_EQ(server->Faults(), 0U);
}

// Their tokens are good, and each would take the player's place from the one before. A connection
// that ends while its token is checked is answered nothing and takes nobody's place, and one that
// sends more meanwhile than may wait is closed at once.
TEST_F(StorageWorkerTest, AConnectionMayEndOrSendTooMuchWhileItsTokenIsChecked) {
    const auto [playerId, token] = PlayerAndToken("held-device");
    environment.Hold();
    const auto enter = [&](ListeningPeer& peer, const std::string& tokenGiven) {
        server->Receive(peer.id, Encode(EnterLobby{playerId, tokenGiven, {}}));
    };
    ListeningPeer& stayer = Connect(kRealtimePath, "192.0.2.2");
    enter(stayer, token);
    ListeningPeer& leaver = Connect(kRealtimePath, "192.0.2.3");
    enter(leaver, token);
    server->Disconnected(leaver.id);
    ListeningPeer& talker = Connect(kRealtimePath, "192.0.2.4");
    enter(talker, token);
    for (std::size_t count = 0; count <= CallQueue::kMaxWaitingMessages; ++count) {
        server->Receive(talker.id, Encode(JoinRoom{"held-room", {}}));
    }
    EXPECT_TRUE(talker.closed);
    // Answered last, as the worker takes them in turn.
    ListeningPeer& impostor = Connect(kRealtimePath, "192.0.2.5");
    enter(impostor, "forged");

    environment.Release();
    FinishUntil([&] { return impostor.closed; });
    EXPECT_TRUE((stayer.Heard<LobbyEntered>()));
    EXPECT_FALSE(stayer.closed);
    EXPECT_TRUE(leaver.received.empty());
    EXPECT_TRUE(talker.received.empty());
    EXPECT_EQ(server->Faults(), 0U);
}

// Its call, and its closing, still run on the worker; what they answer reaches nobody.
TEST_F(StorageWorkerTest, AConnectionThatEndsWhileItsCallIsHeldIsAnsweredNothing) {
    ListeningPeer& leaver = Connect(kSocialPath, "192.0.2.1");
    Send(leaver, 1, SignIn{"leaving-device", "Leaver"});
    server->Disconnected(leaver.id);
    ListeningPeer& stayer = Connect(kSocialPath, "192.0.2.2");
    Send(stayer, 1, SignIn{"staying-device", "Stayer"});
    Send(stayer, 2, ReadOwnProfile{});

    environment.Release();
    FinishUntil([&] { return stayer.Replied(2); });
    EXPECT_TRUE(leaver.received.empty());
    EXPECT_EQ(server->Faults(), 0U);
}

// Two requests to many fill the worker while a sign-in holds it, and a third does not fit the
// overall budget. It is handed on once the budget and the worker have room.
TEST_F(StorageWorkerTest, ACallThatWaitedIsHandedOnOnceTheWorkerHasRoom) {
    SendRequest toMany{.recipients = {}, .message = "Hello", .data = ""};
    for (int recipient = 0; recipient < 200; ++recipient) {
        toMany.recipients.push_back("person-" + std::to_string(recipient));
    }
    ListeningPeer& holder = Connect(kSocialPath, "192.0.2.1");
    Send(holder, 1, SignIn{"holding-device", "Holder"});
    Send(holder, 2, toMany);
    Send(Connect(kSocialPath, "192.0.2.2"), 1, toMany);
    ListeningPeer& latecomer = Connect(kSocialPath, "192.0.2.3");
    Send(latecomer, 1, toMany);

    environment.Release();
    FinishUntil([&] { return latecomer.Replied(1); });
    EXPECT_TRUE(holder.Replied(2));
}

// Eight addresses fill what all may hold while their tokens are checked, each as much as one may.
// One more byte from another address ends the connections of one of the eight, and no address may
// hold more than its share.
TEST_F(StorageWorkerTest, WhatConnectionsHoldWhileTheirTokensAreCheckedIsCapped) {
    const std::string piece(protocol::kMaxMessageBytes - 64, 'x');
    const std::size_t perConnection = CallQueue::kMaxWaitingBytes / piece.size();
    const std::size_t connectionsPerAddress =
        Server::kMaxHeldBytesPerAddress / (perConnection * piece.size());
    const auto holder = [&](const std::string& address) -> ListeningPeer& {
        ListeningPeer& peer = Connect(kRealtimePath, address);
        server->Receive(peer.id, Encode(EnterLobby{"player", "token", {}}));
        return peer;
    };
    const auto hold = [&](ListeningPeer& peer, std::size_t pieces) {
        for (std::size_t count = 0; count < pieces; ++count) server->Receive(peer.id, piece);
    };
    std::vector<ListeningPeer*> full;
    for (std::size_t address = 1; address <= 8; ++address) {
        for (std::size_t count = 0; count < connectionsPerAddress; ++count) {
            full.push_back(&holder("192.0.2." + std::to_string(address)));
            hold(*full.back(), perConnection);
        }
    }
    ListeningPeer& beyondShare = holder("192.0.2.1");
    hold(beyondShare, 1);
    EXPECT_TRUE(beyondShare.closed);
    EXPECT_TRUE(std::ranges::none_of(full, [](const ListeningPeer* peer) { return peer->closed; }));

    ListeningPeer& newcomer = holder("192.0.2.9");
    hold(newcomer, 1);
    EXPECT_FALSE(newcomer.closed);
    const auto ended =
        std::ranges::count_if(full, [](const ListeningPeer* peer) { return peer->closed; });
    EXPECT_EQ(static_cast<std::size_t>(ended), connectionsPerAddress);
}

// While the backend's sweep is held on the worker, no tick is due for it, so that the server's loop
// does not tick again and again meanwhile; the sweep's outcome says when the next one is due.
TEST_F(StorageWorkerTest, NoTickIsDueWhileTheBackendsTickWaits) {
    server->Tick();
    EXPECT_GT(server->NextTick(), server->Now());
    environment.Release();
    FinishUntil([&] { return server->NextTick() > server->Now() + 5s; });
}

// What a call asked of the server fails on the relay's thread; its connection is closed all the
// same, and the failure counted.
TEST_F(StorageWorkerTest, AReplyThatCannotBeSentClosesItsConnection) {
    environment.Release();
    ListeningPeer& device = Connect(kBackendPath, "192.0.2.1");
    device.failsToSend = true;
    Send(device, 1, DeviceLogin{"failing-device"});
    FinishUntil([&] { return device.closed; });
    EXPECT_EQ(server->Faults(), 1U);
}

// Making an answer may fail for want of memory; what was given for a failure is answered instead,
// in the job's turn, and a job that answers nothing is passed over.
TEST(StorageWorker, AJobThatFailsAnswersWhatWasGivenForFailure) {
    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> answered;
    const auto answer = [&answered](std::string what) {
        return [&answered, what] { answered.push_back(what); };
    };
    // Last, so that it stops before what its jobs use goes.
    StorageWorker worker([&] { told.notify_one(); });
    worker.Run([&] { return StorageWorker::Outcome(answer("first")); }, 1, answer("lost"));
    worker.Run([]() -> StorageWorker::Outcome { throw std::bad_alloc(); }, 1, answer("failed"));
    worker.Run([] { return StorageWorker::Outcome(); }, 1, answer("unused"));
    worker.Run([&] { return StorageWorker::Outcome(answer("last")); }, 1, answer("lost"));

    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (answered.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
        std::unique_lock lock(mutex);
        told.wait_for(lock, 10ms);
        for (const StorageWorker::Outcome& outcome : worker.Finished()) outcome();
    }
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "failed", "last"}));
}

// The server goes with calls still waiting for the worker, and nothing is answered after.
TEST_F(StorageWorkerTest, TheServerStopsWithCallsWaiting) {
    for (int person = 0; person < 5; ++person) {
        const std::string device = "device-" + std::to_string(person);
        Send(Connect(kSocialPath, "192.0.2." + std::to_string(person + 1)), 1,
             SignIn{device, "Waiting"});
    }

    environment.Release();
    server.reset();
    for (const ListeningPeer& peer : peers) EXPECT_TRUE(peer.received.empty());
}

}  // namespace
}  // namespace server
