#include <gtest/gtest.h>

#include "platform/net/link.h"
#include "protocol/backend.h"
#include "protocol/codec.h"
#include "server/server.h"
#include "server/store/database.h"
#include "sim/network.h"
#include "sim/virtual_environment.h"

namespace server {
namespace {

using namespace protocol;

struct RecordingPeer final : Peer {
    void Send(std::string_view message) override { received.emplace_back(message); }
    void Close() override { closed = true; }

    std::vector<std::string> received;
    bool closed = false;
    ConnectionId id = 0;
};

class ConnectionTest : public testing::Test {
protected:
    RecordingPeer& Connect() {
        RecordingPeer& peer = peers.emplace_back();
        peer.id = server.Accept(kBackendPath, peer).value();
        return peer;
    }

    template <typename Request>
    Status Ask(RecordingPeer& peer, const Request& request) {
        peer.received.clear();
        server.Receive(peer.id, Encode(Call<Request>{1, request}));
        return Decode<Reply>(peer.received.at(0)).value().status;
    }

    std::deque<RecordingPeer> peers;
    sim::VirtualEnvironment environment{1, 0};
    std::unique_ptr<Database> database = Database::OpenInMemory();
    Server server{{.maxConnections = 4}, environment, *database};
};

TEST_F(ConnectionTest, AMalformedMessageEndsItsConnectionAlone) {
    RecordingPeer& bystander = Connect();
    const std::string login = Encode(Call<DeviceLogin>{1, {"device"}});
    const std::string tooLong = Encode(Call<DeviceLogin>{1, {std::string(kMaxMessageBytes, 'x')}});
    for (const std::string& message :
         {std::string(), std::string("\x7F"), login.substr(0, 5), login + "x", tooLong}) {
        RecordingPeer& peer = Connect();
        server.Receive(peer.id, message);
        server.Receive(peer.id, login);
        EXPECT_TRUE(peer.closed);
        EXPECT_TRUE(peer.received.empty());
    }
    EXPECT_EQ(Ask(bystander, DeviceLogin{"device"}), Status::Ok);
}

TEST_F(ConnectionTest, AFloodIsCutOffButASteadyStreamIsNot) {
    const std::string bulky = Encode(Call<DeviceLogin>{1, {std::string(100'000, 'x')}});
    const std::pair<std::string, double> streams[] = {{std::string(kKeepAlive), 0.011},
                                                      {bulky, 0.4}};
    for (const auto& [message, steadyInterval] : streams) {
        RecordingPeer& peer = Connect();
        const auto stream = [&, &message = message](double interval) {
            for (int count = 0; count < 1500; ++count) {
                environment.Advance(interval);
                server.Receive(peer.id, message);
            }
        };
        stream(steadyInterval);
        EXPECT_FALSE(peer.closed);
        stream(steadyInterval / 2);
        EXPECT_TRUE(peer.closed);
    }
}

TEST_F(ConnectionTest, SilentConnectionsMakeRoomInAFullServer) {
    const RecordingPeer& talker = Connect();
    for (int count = 0; count < 3; ++count) Connect();
    RecordingPeer refused;
    EXPECT_FALSE(server.Accept(kBackendPath, refused));

    for (int second = 1; second <= kServerSilenceLimit.count(); ++second) {
        EXPECT_FALSE(peers.back().closed);
        environment.Advance(1);
        server.Receive(talker.id, kKeepAlive);
        server.Tick();
    }
    EXPECT_TRUE(peers.back().closed);
    EXPECT_FALSE(talker.closed);
    EXPECT_FALSE(server.Accept("/elsewhere", refused));
    Connect();
}

TEST_F(ConnectionTest, AWriteThatTheStorageRefusesIsReportedAndLeavesNothingBehind) {
    RecordingPeer& peer = Connect();
    Ask(peer, DeviceLogin{"device"});
    database->Execute(
        "CREATE TRIGGER failing BEFORE INSERT ON statistics WHEN NEW.name = 'WINS' "
        "BEGIN SELECT RAISE(FAIL, 'the disk is full'); END");
    EXPECT_EQ(Ask(peer, WriteStatistics{{{"BALANCE", 1}, {"WINS", 1}}}), Status::ServerFault);
    EXPECT_FALSE(database->Query("SELECT * FROM statistics").Next());

    database->Execute("DROP TRIGGER failing");
    EXPECT_EQ(Ask(peer, WriteStatistics{{{"WINS", 1}}}), Status::Ok);
}

class LinkTest : public testing::Test {
protected:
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
    Pass(60);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(replies, std::vector<std::uint32_t>{1});
}

TEST_F(LinkTest, AShorterDelayLetsNoMessageOvertake) {
    link.Connect();
    for (std::uint32_t id = 0; id < 3; ++id) {
        port.SetDelay(2.0 - id);
        link.Send(Encode(Call<ReadTime>{id, {}}));
    }
    Pass(5);
    EXPECT_EQ(replies, (std::vector<std::uint32_t>{0, 1, 2}));

    link.Send(Encode(Call<ReadTime>{}));
    link.Close();
    Pass(20);
    EXPECT_EQ(replies.size(), 3U);
    EXPECT_EQ(losses, 0);
}

}  // namespace
}  // namespace server
