/*
 * Tests the server and the client link without real sockets or real waiting: time moves only when
 * a test advances the virtual environment or the simulated network. In the server tests, encoded
 * messages go in through Receive, and the reply is in the recording peer when Receive returns,
 * unless a budget makes the call wait. Timeouts and waiting calls need the clock advanced and then
 * a tick, which Pass does in small steps. The link tests run the client end on a simulated port
 * and poll it instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <new>
#include <numeric>

#include "platform/net/link.h"
#include "protocol/backend.h"
#include "protocol/chat.h"
#include "protocol/codec.h"
#include "protocol/realtime.h"
#include "protocol/social.h"
#include "server/server.h"
#include "server/store/database.h"
#include "sim/network.h"
#include "sim/virtual_environment.h"

namespace server {
namespace {

using namespace protocol;

constexpr const char* kAddress = "192.0.2.1";
constexpr std::chrono::minutes kMinute{1};

// Takes the place of a socket and records what the server does to it. Closing and dropping are
// kept apart because the server ends connections in both ways and the tests check which it chose.
struct RecordingPeer final : Peer {
    void Send(std::string_view message) override {
        if (failsToSend) throw std::bad_alloc();
        received.emplace_back(message);
        // Pass makes the peers exchange keep-alives all the time, and those would bury the order
        // of replies that the journal is for.
        if (journal != nullptr && message != kKeepAlive) journal->push_back(this);
    }
    void Close() override { closed = true; }
    void Drop() override { dropped = true; }
    // Returning false tells the server that this peer cannot be slowed down, and then going over
    // the message rate closes it instead.
    bool HoldReads(std::chrono::milliseconds wait) override {
        if (canWait) waits.push_back(wait);
        return canWait;
    }

    // The ids of the replies received, in order.
    std::vector<std::uint32_t> Replies() const {
        std::vector<std::uint32_t> ids;
        for (const std::string& message : received) {
            // Keep-alives do not decode as replies and are passed over.
            if (const auto reply = Decode<Reply>(message)) ids.push_back(reply->id);
        }
        return ids;
    }

    std::vector<std::string> received;
    bool closed = false;
    bool dropped = false;
    bool failsToSend = false;
    // Whether it can hold its reads back, as a socket can, and how long it was asked to.
    bool canWait = false;
    std::vector<std::chrono::milliseconds> waits;
    ConnectionId id = 0;
    // Where every peer that receives something but a keep-alive is noted, in order.
    std::vector<const RecordingPeer*>* journal = nullptr;
};

class ConnectionTest : public testing::Test {
protected:
    // Replaces the server, keeping the clock and the database. It also destroys the peers, so call
    // it before the first Connect: references from earlier ones would dangle.
    void Start(Config config) {
        peers.clear();
        server = std::make_unique<Server>(std::move(config), environment, *database);
    }

    // A refusal throws at value() and fails the test, so tests that expect one call Accept
    // themselves. The reference stays good while more peers join, since a deque does not move its
    // elements when it grows at the end.
    RecordingPeer& Connect(std::string_view path = kBackendPath, std::string address = kAddress) {
        RecordingPeer& peer = peers.emplace_back();
        peer.id = server->Accept(path, peer, std::move(address)).value();
        return peer;
    }

    // Needs the reply to arrive within Receive: if the call has to wait, or the connection ends
    // without an answer, at(0) throws. It also forgets what the peer received before, so read
    // Replies first if that matters.
    template <typename Request>
    Reply Call(RecordingPeer& peer, const Request& request) {
        peer.received.clear();
        server->Receive(peer.id, Encode(protocol::Call<Request>{1, request}));
        return Decode<Reply>(peer.received.at(0)).value();
    }

    template <typename Request>
    Status Ask(RecordingPeer& peer, const Request& request) {
        return Call(peer, request).status;
    }

    // Throws at value() if the answer does not decode as the one that belongs to the request.
    template <typename Request>
    typename Request::Answer AnswerTo(RecordingPeer& peer, const Request& request) {
        return DecodeFields<typename Request::Answer>(Call(peer, request).answer).value();
    }

    // Ids run from 1 to count, so Replies shows both order and gaps. The peer need not sign in: it
    // then gets NotSignedIn, which is a reply as well.
    void SendTimeCalls(RecordingPeer& peer, std::uint32_t count) {
        for (std::uint32_t id = 1; id <= count; ++id) {
            server->Receive(peer.id, Encode(protocol::Call<ReadTime>{id, {}}));
        }
    }

    // Lets time pass as the network does, with every open peer sending keep-alives.
    void Pass(double seconds) {
        // Counting whole steps, 50 for five seconds, avoids the extra or missing step that adding
        // up 0.1 in floating point could bring.
        for (long step = std::lround(seconds * 10); step > 0; --step) {
            environment.Advance(0.1);
            for (const RecordingPeer& peer : peers) server->Receive(peer.id, kKeepAlive);
            server->Tick();
        }
    }

    // The server is declared last and so destroyed first, while the peers, the environment and the
    // database that it refers to still exist.
    std::deque<RecordingPeer> peers;
    sim::VirtualEnvironment environment{1, 0};
    std::unique_ptr<Database> database = Database::OpenInMemory();
    std::unique_ptr<Server> server =
        std::make_unique<Server>(Config{.maxConnections = 4}, environment, *database);
};

TEST_F(ConnectionTest, AMalformedMessageEndsItsConnectionAlone) {
    RecordingPeer& bystander = Connect();
    const std::string login = Encode(protocol::Call<DeviceLogin>{1, {"device"}});
    // The text alone is as long as a message may be, so its framing takes the whole over the
    // limit.
    const std::string tooLong =
        Encode(protocol::Call<DeviceLogin>{1, {std::string(kMaxMessageBytes, 'x')}});
    for (const std::string& message :
         {std::string(), std::string("\x7F"), login.substr(0, 5), login + "x", tooLong}) {
        // The bystander and five of these are more than the four connections allowed, so a closed
        // connection has to stop counting at once.
        RecordingPeer& peer = Connect();
        server->Receive(peer.id, message);
        // A valid login after the bad message shows that a closed connection is served no more.
        server->Receive(peer.id, login);
        EXPECT_TRUE(peer.closed);
        EXPECT_TRUE(peer.received.empty());
    }
    EXPECT_EQ(Ask(bystander, DeviceLogin{"device"}), Status::Ok);
}

TEST_F(ConnectionTest, AFloodIsCutOffButASteadyStreamIsNot) {
    const std::string bulky = Encode(protocol::Call<DeviceLogin>{1, {std::string(100'000, 'x')}});
    // One stream tests the number of messages, the other their bytes. About 91 keep-alives a
    // second pass and 182 do not; 250,000 bytes a second pass and 500,000 do not.
    const std::pair<std::string, double> streams[] = {{std::string(kKeepAlive), 0.011},
                                                      {bulky, 0.4}};
    for (const auto& [message, steadyInterval] : streams) {
        RecordingPeer& peer = Connect();
        const auto stream = [&, &message = message](double interval) {
            for (int count = 0; count < 1500; ++count) {
                // No tick runs here, so only Receive can close the peer, not a deadline noticed in
                // passing.
                environment.Advance(interval);
                server->Receive(peer.id, message);
            }
        };
        stream(steadyInterval);
        EXPECT_FALSE(peer.closed);
        stream(steadyInterval / 2);
        EXPECT_TRUE(peer.closed);
    }
}

TEST_F(ConnectionTest, SilentConnectionsMakeRoomInAFullServer) {
    RecordingPeer& talker = Connect();
    Ask(talker, DeviceLogin{"device"});
    for (int count = 0; count < 3; ++count) {
        // Each signs in, to leave silence as the only reason to be closed, and with a device of
        // its own, since one account could not keep them all.
        Ask(Connect(), DeviceLogin{"device" + std::to_string(count)});
    }
    RecordingPeer refused;
    EXPECT_FALSE(server->Accept(kBackendPath, refused, kAddress));

    // Apart from the talker, all were last heard at the start, so the newest has to stay open
    // until the very last second of the limit.
    for (int second = 1; second <= kServerSilenceLimit.count(); ++second) {
        EXPECT_FALSE(peers.back().closed);
        environment.Advance(1);
        server->Receive(talker.id, kKeepAlive);
        server->Tick();
    }
    EXPECT_TRUE(peers.back().closed);
    EXPECT_FALSE(talker.closed);
    // There is room again by now, so it is the path that gets this one refused.
    EXPECT_FALSE(server->Accept("/elsewhere", refused, kAddress));
    Connect();
}

TEST_F(ConnectionTest, EveryServiceClosesAConnectionThatHasNotSignedInByTheDeadline) {
    Start({});
    RecordingPeer& backend = Connect();
    const std::string playerId = AnswerTo(backend, DeviceLogin{"device"}).playerId;
    // The lobby and the chat are entered with a player id and a token, which only a signed-in
    // backend connection can get here.
    const std::string token = AnswerTo(backend, IssueRealtimeToken{});
    const std::pair<std::string_view, std::string> signIns[] = {
        {kBackendPath, Encode(protocol::Call<DeviceLogin>{1, {"another"}})},
        {kSocialPath, Encode(protocol::Call<SignIn>{1, {"device", "Ann"}})},
        {kRealtimePath, Encode(EnterLobby{playerId, token, {}})},
        {kChatPath, Encode(EnterChat{playerId, token})},
    };
    std::vector<std::pair<const RecordingPeer*, const RecordingPeer*>> pairs;
    for (const auto& [path, signIn] : signIns) {
        RecordingPeer& silent = Connect(path);
        RecordingPeer& known = Connect(path);
        server->Receive(known.id, signIn);
        pairs.emplace_back(&silent, &known);
    }

    const auto deadline = Config{}.signInDeadline.count();
    for (int second = 1; second <= deadline + 1; ++second) {
        // Pass sends keep-alives for the silent peers too, so the silence limit cannot be what
        // ends them.
        Pass(1);
        for (const auto& [silent, known] : pairs) {
            // Checked in both directions every second: not dropped one second early, and dropped
            // from the deadline on.
            EXPECT_EQ(silent->dropped, second >= deadline) << second;
            EXPECT_FALSE(known->closed || known->dropped);
        }
    }
    EXPECT_FALSE(backend.closed);
}

// The listener ticks the server only when it says. That must close the silent and the unknown when
// a tick at every beat would, and leave the others alone.
TEST_F(ConnectionTest, TickedOnlyWhenDueItClosesTheSilentAndTheUnknownInTime) {
    using std::chrono::milliseconds;
    Start({});
    RecordingPeer& talker = Connect();
    Ask(talker, DeviceLogin{"device"});
    RecordingPeer& silent = Connect();
    Ask(silent, DeviceLogin{"other"});
    RecordingPeer& unknown = Connect();
    const milliseconds start = server->Now();
    const milliseconds keepAlive = kKeepAliveInterval;

    server->Tick();
    std::map<const RecordingPeer*, milliseconds> closedAt;
    int ticks = 0;
    for (milliseconds nextKeepAlive = start + keepAlive; server->Now() < start + kMinute;) {
        // Wakes for the server's due time or for the next keep-alive, whichever comes first. If
        // the due time did not lie ahead, the clock would stand still and the loop would never
        // end.
        const milliseconds next = std::min(server->NextTick(), nextKeepAlive);
        ASSERT_GT(next, server->Now());
        environment.Advance(std::chrono::duration<double>(next - server->Now()).count());
        if (server->Now() >= nextKeepAlive) {
            // The unknown peer keeps talking without signing in, so only the deadline can end it.
            // The silent one has signed in and says nothing, so only silence can.
            for (const RecordingPeer* peer : {&talker, &unknown})
                server->Receive(peer->id, kKeepAlive);
            nextKeepAlive += keepAlive;
        }
        server->Tick();
        ++ticks;
        for (const RecordingPeer* peer : {&talker, &silent, &unknown}) {
            // Later rounds find the peer closed again, but try_emplace keeps the first time.
            if (peer->closed || peer->dropped) closedAt.try_emplace(peer, server->Now() - start);
        }
    }
    // The clock has not moved between its last message and the start, so the time must match
    // exactly. A peer that was never closed would read as 0 here and fail too.
    EXPECT_EQ(closedAt[&silent], milliseconds(kServerSilenceLimit));
    EXPECT_EQ(closedAt[&unknown], milliseconds(Config{}.signInDeadline));
    EXPECT_FALSE(talker.closed || talker.dropped);
    EXPECT_LT(ticks, 40) << "a beat would be 600 ticks";
}

TEST_F(ConnectionTest, SocketsCountForTheirAddressAndAFullServerStillServesPages) {
    Start({.maxConnections = 8, .connectionsPerAddress = 6});
    std::vector<Server::SocketPlace> own;
    for (int count = 0; count < 6; ++count) {
        own.push_back(server->SocketOpened(kAddress).value().place);
    }
    // Sockets count from the moment they open, with no connection accepted on any of them.
    EXPECT_FALSE(server->SocketOpened(kAddress));
    server->SocketEnded(own.back());
    own.back() = server->SocketOpened(kAddress).value().place;
    // Only own[5] stays, so it and the seven addresses that follow take all eight places.
    for (int count = 0; count < 5; ++count) server->SocketEnded(own[count]);

    // Each of eight addresses holds one place, so nobody makes way: beyond the connections, a few
    // sockets of each address are let in for pages, and they carry no connection.
    for (int other = 1; other < 8; ++other) {
        EXPECT_FALSE(server->SocketOpened("198.51.100." + std::to_string(other)).value().pagesOnly);
    }
    std::vector<Server::Admitted> forPages;
    for (int count = 0; count < 4; ++count) {
        forPages.push_back(server->SocketOpened("203.0.113.1").value());
        EXPECT_TRUE(forPages.back().pagesOnly);
    }
    EXPECT_FALSE(server->SocketOpened("203.0.113.1")) << "its share of those kept for pages";
    for (int other = 2; forPages.size() < Server::kSocketsForPages; ++other) {
        forPages.push_back(server->SocketOpened("203.0.113." + std::to_string(other)).value());
    }
    // Those too make way with the newest of the address that holds most of them.
    std::vector<Server::SocketPlace> dropped;
    server->SetSocketDropper([&](Server::SocketPlace place) { dropped.push_back(place); });
    EXPECT_TRUE(server->SocketOpened("203.0.113.99").value().pagesOnly);
    EXPECT_EQ(dropped, std::vector<Server::SocketPlace>{forPages[3].place});
    RecordingPeer refused;
    // The place was admitted for pages only, so it cannot be turned into a connection.
    EXPECT_FALSE(server->Accept(kBackendPath, refused, "203.0.113.1", forPages[0].place));

    // This frees one of the eight real places, and the next socket gets it in full.
    server->SocketEnded(own[5]);
    EXPECT_FALSE(server->SocketOpened("203.0.113.98").value().pagesOnly);
}

TEST_F(ConnectionTest, AFullServerMakesWayWithTheNewestSocketOfTheBiggestHolderSignedInOrNot) {
    Start({.maxConnections = 4});
    std::vector<Server::SocketPlace> dropped;
    server->SetSocketDropper([&](Server::SocketPlace place) { dropped.push_back(place); });
    constexpr const char* kCrowd = "198.51.100.1";
    RecordingPeer& player = Connect(kBackendPath, "192.0.2.9");
    Ask(player, DeviceLogin{"player"});
    RecordingPeer& stranger = Connect(kBackendPath, kCrowd);
    RecordingPeer& signedIn = Connect(kBackendPath, kCrowd);
    Ask(signedIn, DeviceLogin{"crowd"});
    const Server::SocketPlace bare = server->SocketOpened(kCrowd).value().place;

    // The crowd holds three of the four places, so it gives way, beginning with its newest, the
    // bare socket.
    EXPECT_TRUE(server->SocketOpened("203.0.113.1"));
    EXPECT_EQ(dropped, std::vector<Server::SocketPlace>{bare});
    EXPECT_TRUE(server->SocketOpened(kCrowd).value().pagesOnly)
        << "reopening at once gains the crowd only a socket for a page";
    // With two places the crowd is still the biggest holder. Its newest is now the signed-in
    // connection, and signing in does not spare it.
    Connect(kBackendPath, "203.0.113.2");
    EXPECT_TRUE(signedIn.dropped);
    EXPECT_FALSE(stranger.dropped);

    // Everybody holds one place now, and no holder's only one gives way to a newcomer.
    EXPECT_TRUE(server->SocketOpened("203.0.113.3").value().pagesOnly);
    RecordingPeer refused;
    EXPECT_FALSE(server->Accept(kBackendPath, refused, "203.0.113.4"));
    EXPECT_FALSE(player.dropped || stranger.dropped);
}

TEST_F(ConnectionTest, AnIpv6AddressCountsForItsWiderNetworksTooEachHoldingTwiceAsMany) {
    Start({.maxConnections = 28, .connectionsPerAddress = 2});
    std::vector<Server::SocketPlace> places;
    const auto opens = [&](const std::string& network, int count) {
        bool all = true;
        for (int n = 0; n < count; ++n) {
            // Only admitted places are recorded, so the refusals in between do not shift the
            // indexes used below.
            const std::optional<Server::Admitted> admitted = server->SocketOpened(network);
            if (admitted) places.push_back(admitted->place);
            all = admitted.has_value() && all;
        }
        return all;
    };
    // Half the places are taken, so the shares of the wider networks bind.
    for (int other = 0; other < 7; ++other)
        EXPECT_TRUE(opens("192.0.2." + std::to_string(other), 2));
    // With 2 for an address, a /64 may hold 2, its /56 4 and its /48 8. The networks 100 and 101
    // fill one /56; 200 and 300 add four more and fill the /48. 2001:db8:1 is another /48 and
    // starts afresh.
    EXPECT_TRUE(opens("2001:db8:0:100::/64", 2));
    EXPECT_FALSE(opens("2001:db8:0:100::/64", 1));
    EXPECT_TRUE(opens("2001:db8:0:101::/64", 2));
    EXPECT_FALSE(opens("2001:db8:0:102::/64", 1)) << "its /56 is full";
    EXPECT_TRUE(opens("2001:db8:0:200::/64", 2));
    EXPECT_TRUE(opens("2001:db8:0:300::/64", 2));
    EXPECT_FALSE(opens("2001:db8:0:400::/64", 1)) << "its /48 is full";
    EXPECT_TRUE(opens("2001:db8:1:100::/64", 2));
    // Indexes 0 to 13 are the IPv4 sockets, so 14 is the first one of 2001:db8:0:100::/64. Ending
    // it leaves 3 of 4 in the /56 and 7 of 8 in the /48, which is room for one more.
    server->SocketEnded(places[14]);
    EXPECT_TRUE(opens("2001:db8:0:102::/64", 1));
}

TEST_F(ConnectionTest, TlsHandshakesKeepToTheShareOfTheirAddressAndTheBiggestHolderMakesWay) {
    Start({});
    std::vector<Server::SocketPlace> dropped;
    server->SetSocketDropper([&](Server::SocketPlace place) { dropped.push_back(place); });
    // Opens a socket and begins its handshake, with 0 meaning that the handshake was refused. That
    // 0 also ends the while loop below.
    const auto begins = [&](const std::string& address) {
        const Server::SocketPlace place = server->SocketOpened(address).value().place;
        return server->HandshakeBegins(place, address) ? place : 0;
    };
    std::vector<Server::SocketPlace> crowd;
    // Every address takes its full share, so none of them can begin another and the total is
    // reached as well.
    for (int address = 0; crowd.size() < Server::kHandshakesInAll; ++address) {
        for (std::size_t count = 0; count < Server::kHandshakesPerAddress; ++count) {
            crowd.push_back(begins("198.51.100." + std::to_string(address)));
        }
    }
    EXPECT_EQ(std::ranges::count(crowd, 0), 0);
    EXPECT_EQ(begins("198.51.100.0"), 0U) << "its address has as many under way as it may";
    EXPECT_TRUE(dropped.empty());

    // A player's handshake takes the place of the newest of the crowd's, which ends with its
    // socket.
    EXPECT_NE(begins(kAddress), 0U);
    EXPECT_EQ(dropped, std::vector<Server::SocketPlace>{crowd.back()});
    server->HandshakeEnded(crowd.front());
    EXPECT_NE(begins("198.51.100.0"), 0U) << "one that ended makes room";

    // How many begin is charged too, as they begin.
    std::size_t begun = 0;
    // Each handshake and its socket end at once, so the number under way never matters. The clock
    // stands still, so exactly the burst gets through.
    while (const Server::SocketPlace place = begins("203.0.113.1")) {
        ++begun;
        server->HandshakeEnded(place);
        server->SocketEnded(place);
    }
    EXPECT_EQ(begun, static_cast<std::size_t>(Server::kHandshakeRatePerAddress.burst));
    environment.Advance(1);
    EXPECT_NE(begins("203.0.113.1"), 0U);
}

TEST_F(ConnectionTest, AnAccountKeepsTwoConnectionsOnAServiceAndAnAddressThirtyTwo) {
    // More sign-ups than usual are let through, or creating the accounts below could fail before
    // the limit under test is reached.
    Start({.signUpsPerAddress = {.perSecond = 1, .burst = 100}});
    RecordingPeer& first = Connect();
    Ask(first, DeviceLogin{"device"});
    RecordingPeer& social = Connect(kSocialPath);
    RecordingPeer& second = Connect();
    Ask(second, DeviceLogin{"device"});
    RecordingPeer& third = Connect();
    Ask(third, DeviceLogin{"device"});
    EXPECT_TRUE(first.closed) << "the newest replaces the oldest";
    EXPECT_FALSE(second.closed || third.closed || social.closed);

    // The second and third connections are still signed in, and thirty more make 32. The first was
    // closed and the social one never signed in, so neither counts.
    for (int device = 0; device < 30; ++device) {
        Ask(Connect(), DeviceLogin{"device" + std::to_string(device)});
    }
    EXPECT_FALSE(peers.back().closed);
    RecordingPeer& over = Connect();
    // Goes through Receive because Ask throws when the connection ends without a reply.
    server->Receive(over.id, Encode(protocol::Call<DeviceLogin>{1, {"late"}}));
    EXPECT_TRUE(over.closed) << "its address has 32 signed in";
    EXPECT_EQ(Ask(Connect(kBackendPath, "198.51.100.1"), DeviceLogin{"late"}), Status::Ok);
}

TEST_F(ConnectionTest, AReplacedConnectionCostsItsAddressMoreOfItsConnectionRate) {
    Start({.connectionRatePerAddress = {.perSecond = 1, .burst = 8}});
    // Only the third login replaces a connection, since an account keeps two on a service.
    for (int count = 0; count < 3; ++count) Ask(Connect(), DeviceLogin{"device"});
    // Three connections and the one replaced have spent 3 + 4 of the burst.
    RecordingPeer last;
    RecordingPeer refused;
    // This takes the eighth and last unit, and with the clock standing still nothing comes back
    // for the next one.
    EXPECT_TRUE(server->Accept(kBackendPath, last, kAddress));
    EXPECT_FALSE(server->Accept(kBackendPath, refused, kAddress));
}

TEST_F(ConnectionTest, TheConnectionsOfAnAddressShareItsMessageRateKeepAlivesIncluded) {
    Start({.messageRatePerAddress = {.perSecond = 10, .burst = 20}});
    std::vector<RecordingPeer*> crowd;
    for (int count = 0; count < 4; ++count) crowd.push_back(&Connect());
    RecordingPeer& other = Connect(kBackendPath, "198.51.100.1");
    // Five rounds of four messages spend the burst of 20 exactly, so the 21st is the first one too
    // many.
    for (int round = 0; round < 5; ++round) {
        for (RecordingPeer* peer : crowd) server->Receive(peer->id, kKeepAlive);
    }
    EXPECT_TRUE(
        std::ranges::none_of(crowd, [](const RecordingPeer* peer) { return peer->closed; }));
    server->Receive(crowd[0]->id, kKeepAlive);
    EXPECT_TRUE(crowd[0]->closed);
    EXPECT_FALSE(crowd[1]->closed);
    // A peer that can wait is read no further for a while instead, and what it sent is served.
    crowd[2]->canWait = true;
    crowd[2]->received.clear();
    server->Receive(crowd[2]->id, kKeepAlive);
    EXPECT_FALSE(crowd[2]->closed);
    EXPECT_EQ(crowd[2]->waits, std::vector<std::chrono::milliseconds>{Server::kHeldReads});
    EXPECT_EQ(crowd[2]->received, std::vector<std::string>{std::string(kKeepAlive)});
    server->Receive(other.id, kKeepAlive);
    EXPECT_FALSE(other.closed);
    EXPECT_FALSE(server->ChargeFrames(kAddress, 1)) << "pings count alike";

    // A second gives back 10, enough for a connection that was open but had no budget left.
    environment.Advance(1);
    server->Receive(crowd[1]->id, kKeepAlive);
    EXPECT_FALSE(crowd[1]->closed);
}

TEST_F(ConnectionTest, NewConnectionsKeepToTheConnectionRateOfTheirAddressAndOfAll) {
    Start({.connectionRatePerAddress = {.perSecond = 2, .burst = 4},
           .connectionRateOverall = {.perSecond = 5, .burst = 6}});
    const auto opens = [this](const std::string& address) {
        RecordingPeer peer;
        const std::optional<ConnectionId> id = server->Accept(kRealtimePath, peer, address);
        // Ending it at once leaves the rate as the only reason for a refusal. The server must also
        // forget this peer before it goes out of scope.
        if (id) server->Disconnected(*id);
        return id.has_value();
    };
    for (int count = 0; count < 4; ++count) EXPECT_TRUE(opens(kAddress));
    EXPECT_FALSE(opens(kAddress));
    EXPECT_TRUE(opens("198.51.100.1"));
    EXPECT_TRUE(opens("198.51.100.2"));
    EXPECT_FALSE(opens("198.51.100.3"));

    environment.Advance(0.5);
    EXPECT_TRUE(opens(kAddress));
    EXPECT_FALSE(opens(kAddress));
    EXPECT_TRUE(opens("198.51.100.3"));
    EXPECT_FALSE(server->SocketOpened(kAddress)) << "refused as it is accepted, before any work";

    // Sockets that never become connections, such as the pictures that a household fetches, do
    // not spend the rate.
    environment.Advance(10);
    for (int count = 0; count < 100; ++count) {
        server->SocketEnded(server->SocketOpened("198.51.100.9").value().place);
    }
    EXPECT_TRUE(opens("198.51.100.9"));
}

TEST_F(ConnectionTest, TheConnectionLimitKeepsDescriptorsBack) {
    const std::size_t kReserve = Server::kReservedDescriptors;
    // A setting of 0 asks for as many connections as the descriptors allow, a smaller setting is
    // kept, and a larger one is cut down to what they allow.
    const struct {
        std::size_t setting;
        std::size_t descriptors;
        std::size_t limit;
    } cases[] = {
        {0, 20'000, 20'000 - kReserve},
        {1000, 20'000, 1000},
        {65'536, 20'000, 20'000 - kReserve},
        {0, 64, 32},
    };
    for (const auto& [setting, descriptors, limit] : cases) {
        EXPECT_EQ(Server::ConnectionLimit(setting, descriptors), limit) << setting << descriptors;
    }
}

TEST_F(ConnectionTest, AFloodingAddressWaitsInOrderWhileOthersGoStraightThrough) {
    Start({.requestCostPerAddress = {.perSecond = 10, .burst = 20}});
    RecordingPeer& flooder = Connect(kBackendPath, "198.51.100.7");
    RecordingPeer& neighbour = Connect(kBackendPath, "198.51.100.7");
    RecordingPeer& other = Connect(kBackendPath, "203.0.113.9");
    constexpr std::uint32_t kCalls = 50;
    SendTimeCalls(flooder, kCalls);
    EXPECT_LT(flooder.Replies().size(), kCalls);

    // A keep-alive never waits, and another address's call goes through at once.
    server->Receive(flooder.id, kKeepAlive);
    EXPECT_EQ(flooder.received.back(), kKeepAlive);
    // The check is in Ask itself, which throws unless the reply comes before Receive returns.
    Ask(other, ReadTime{});
    // The neighbour shares the flooder's address, and so its budget.
    SendTimeCalls(neighbour, 1);
    EXPECT_TRUE(neighbour.received.empty());

    Pass(8);
    // Ids 1 to 50 in sequence mean that no waiting call was lost, repeated or overtaken, not even
    // by the keep-alive or the neighbour's call.
    std::vector<std::uint32_t> expected(kCalls);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(flooder.Replies(), expected);
    EXPECT_EQ(neighbour.Replies().size(), 1U);
    EXPECT_FALSE(flooder.closed);
}

TEST_F(ConnectionTest, TheOverallBudgetHoldsAcrossAddressesWhichTakeTurns) {
    Start({.requestCostOverall = {.perSecond = 10, .burst = 10}});
    std::vector<const RecordingPeer*> journal;
    // The return type is spelled out because a deduced one would be a copy, while the server sends
    // to the original.
    const auto connect = [&](int number) -> RecordingPeer& {
        RecordingPeer& peer = Connect(kBackendPath, "198.51.100." + std::to_string(number));
        peer.journal = &journal;
        return peer;
    };
    RecordingPeer& busy = connect(0);
    SendTimeCalls(busy, 30);
    std::vector<RecordingPeer*> others;
    for (int number = 1; number <= 5; ++number) {
        others.push_back(&connect(number));
        SendTimeCalls(*others.back(), 1);
    }
    EXPECT_LE(journal.size(), 10U);
    const std::size_t busyBefore = busy.Replies().size();

    // Each waiting address has a call answered before the busy one has more than one more.
    Pass(5);
    for (const RecordingPeer* other : others) {
        // Had the calls been served simply in the order they came, all 30 of the busy address
        // would stand before this one. The journal shows how many really did.
        const auto answered = std::ranges::find(journal, other);
        ASSERT_NE(answered, journal.end());
        EXPECT_LE(std::count(journal.begin(), answered, &busy), busyBefore + 1);
    }
    // Both bounds take a call to cost at least 1: 10 for the burst, then 10 for each of the five
    // seconds.
    EXPECT_LE(journal.size(), 10U + 10 * 5);
    Pass(5);
    EXPECT_EQ(busy.Replies().size(), 30U);
}

TEST_F(ConnectionTest, TooMuchWaitingClosesTheConnectionThatAsksAndNoOther) {
    Start({.requestCostPerAddress = {.perSecond = 1, .burst = 1}});
    RecordingPeer& flooder = Connect(kBackendPath, "198.51.100.7");
    RecordingPeer& neighbour = Connect(kBackendPath, "198.51.100.7");
    RecordingPeer& other = Connect(kBackendPath, "203.0.113.9");
    // This spends the burst of 1, so every call of the flooder has to wait. They fill its queue
    // exactly to the limit, and a single further call closes it.
    SendTimeCalls(neighbour, 1);
    SendTimeCalls(flooder, CallQueue::kMaxWaitingMessages);
    EXPECT_FALSE(flooder.closed);
    SendTimeCalls(flooder, 1);
    EXPECT_TRUE(flooder.closed);

    Pass(3);
    EXPECT_EQ(neighbour.Replies().size(), 1U);
    // NotSignedIn is the normal answer for this peer; what counts is that it comes at once.
    EXPECT_EQ(Ask(other, ReadTime{}), Status::NotSignedIn);
    EXPECT_FALSE(neighbour.closed || other.closed);
}

TEST_F(ConnectionTest, AFailedAllocationEndsOnlyTheConnectionItHappenedFor) {
    RecordingPeer& bystander = Connect();
    // The reply to a call and the answer to a keep-alive are sent for different reasons, and a
    // throw from either must stay with its connection.
    const std::string messages[] = {Encode(protocol::Call<DeviceLogin>{1, {"device"}}),
                                    std::string(kKeepAlive)};
    for (const std::string& message : messages) {
        RecordingPeer& starved = Connect();
        starved.failsToSend = true;
        server->Receive(starved.id, message);
        EXPECT_TRUE(starved.closed);
        // Reports the end as the owner of a socket would, so that nothing of this peer is left
        // when time passes below.
        server->Disconnected(starved.id);
    }
    EXPECT_EQ(server->Faults(), 2U);
    Pass(1);
    EXPECT_EQ(Ask(bystander, DeviceLogin{"device"}), Status::Ok);
}

TEST_F(ConnectionTest, AWriteThatTheStorageRefusesIsReportedAndLeavesNothingBehind) {
    RecordingPeer& peer = Connect();
    Ask(peer, DeviceLogin{"device"});
    // FAIL in SQLite stops the statement but undoes nothing written earlier. If BALANCE goes in
    // before WINS, its row disappears only when the whole request is rolled back.
    database->Execute(
        "CREATE TRIGGER failing BEFORE INSERT ON statistics WHEN NEW.name = 'WINS' "
        "BEGIN SELECT RAISE(FAIL, 'the disk is full'); END");
    EXPECT_EQ(Ask(peer, WriteStatistics{{{"BALANCE", 1}, {"WINS", 1}}}), Status::ServerFault);
    EXPECT_FALSE(database->Query("SELECT * FROM statistics").Next());

    database->Execute("DROP TRIGGER failing");
    // The same connection writes again, so neither it nor the database was left stuck by the
    // failure.
    EXPECT_EQ(Ask(peer, WriteStatistics{{{"WINS", 1}}}), Status::Ok);
}

class LinkTest : public testing::Test {
protected:
    // The link has no clock of its own and learns from Poll how much time went by. Advancing the
    // network first lets it handle in a frame what arrived in that frame.
    void Pass(double seconds) {
        constexpr double kFrame = 0.1;
        for (const double end = network.Now() + seconds; network.Now() < end;) {
            network.Advance(kFrame);
            link.Poll(kFrame);
        }
    }

    sim::Network network;
    sim::NetworkPort& port = network.AddPort();
    std::vector<std::uint32_t> replies;
    int losses = 0;
    // Comes last because it uses the port, and its callbacks write to the members above. The
    // message callback throws on anything but a reply, so the link has to keep keep-alives to
    // itself.
    platform::Link link{
        port,
        kBackendPath,
        {
            .message = [this](auto bytes) { replies.push_back(Decode<Reply>(bytes).value().id); },
            .closed = [this](auto) { ++losses; },
        }};
};

TEST_F(LinkTest, StaysOpenWhileIdleAndNoticesASilentDropOnce) {
    port.SetDelay(2);
    link.Connect();
    link.Send(Encode(protocol::Call<DeviceLogin>{1, {"device"}}));
    Pass(120);
    EXPECT_TRUE(link.IsOpen());
    port.DropSilently();
    Pass(kClientSilenceLimit.count());
    EXPECT_TRUE(link.IsClosed());
    // A further minute would bring out a second report of the same loss.
    Pass(60);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(replies, std::vector<std::uint32_t>{1});
}

// As a still device polls it: only when it says.
TEST_F(LinkTest, PolledOnlyWhenDueItStaysOpenAndStillNoticesASilentDrop) {
    const auto sleep = [this] {
        // The link is polled only after the whole time it named, so a deadline missing from that
        // answer would be slept through and noticed too late.
        const double due = link.SecondsUntilDue();
        network.Advance(due);
        link.Poll(due);
        return due;
    };
    link.Connect();
    link.Send(Encode(protocol::Call<DeviceLogin>{1, {"device"}}));
    Pass(1);
    ASSERT_TRUE(link.IsOpen());
    for (int wake = 0; wake < 100; ++wake) {
        const double slept = sleep();
        // A sleep of 0 would keep the device spinning, and one beyond the keep-alive interval
        // would make the link look silent to the server.
        EXPECT_GT(slept, 0);
        EXPECT_LE(slept, kKeepAliveInterval.count());
    }
    EXPECT_TRUE(link.IsOpen());

    port.DropSilently();
    double silence = 0;
    while (!link.IsClosed()) silence += sleep();
    // Counted from the drop, while the link counts from the last thing it heard, which can be
    // earlier. So this is an upper bound and not an exact time.
    EXPECT_LE(silence, kClientSilenceLimit.count());
    EXPECT_EQ(losses, 1);
    // A closed link has nothing left to do and must not wake the device again.
    EXPECT_EQ(link.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(LinkTest, AShorterDelayLetsNoMessageOvertake) {
    link.Connect();
    for (std::uint32_t id = 0; id < 3; ++id) {
        // The delays are 2, 1 and 0 seconds, so on its own the last message would arrive first.
        port.SetDelay(2.0 - id);
        link.Send(Encode(protocol::Call<ReadTime>{id, {}}));
    }
    Pass(5);
    EXPECT_EQ(replies, (std::vector<std::uint32_t>{0, 1, 2}));

    link.Send(Encode(protocol::Call<ReadTime>{}));
    // The reply to the call just sent must not reach the callback any more, and closing the link
    // oneself is not reported as a loss.
    link.Close();
    Pass(20);
    EXPECT_EQ(replies.size(), 3U);
    EXPECT_EQ(losses, 0);
}

}  // namespace
}  // namespace server
