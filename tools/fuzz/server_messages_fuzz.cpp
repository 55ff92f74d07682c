/*
 * Plays several clients against one server, with fuzzer bytes choosing what they do. Joining signs
 * a player in to the four services and carries the id and token from the backend to chat and
 * realtime. Two players are brought into a game before any input is used. The server answers
 * through Client::Send before Receive returns, so replies are read straight from the client's last
 * message.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "protocol/backend.h"
#include "protocol/chat.h"
#include "protocol/codec.h"
#include "protocol/realtime.h"
#include "protocol/social.h"
#include "server/server.h"
#include "server/store/database.h"
#include "sim/virtual_environment.h"

// Players who are signed in to every service send anything, drop and come back. No handler may
// fail, and afterwards a newcomer must be served.
namespace {

using namespace protocol;

constexpr const char* kPlayers[] = {"master", "other", "bystander"};
constexpr std::uint32_t kTimeToLive = 45'000;
constexpr std::string_view kPaths[] = {kBackendPath, kSocialPath, kRealtimePath, kChatPath};

void Require(bool holds) {
    if (!holds) std::abort();
}

struct Client final : server::Peer {
    void Send(std::string_view message) override {
        Require(!ended);
        last = message;
    }

    // Closing twice aborts, and so does closing a client that Act has already dropped.
    void Close() override { Require(!std::exchange(ended, true)); }

    server::ConnectionId id = 0;
    std::string last;
    bool ended = false;
};

class Scene {
public:
    // Answers the player's realtime connection.
    Client& Join(const std::string& name) {
        Client& backend = Connect(kBackendPath);
        const std::string id = Ask(backend, DeviceLogin{name}).playerId;
        const std::string token = Ask(backend, IssueRealtimeToken{});
        Ask(Connect(kSocialPath), SignIn{name, name});
        Say(Connect(kChatPath), EnterChat{id, token});

        Client& realtime = Connect(kRealtimePath);
        Say(realtime, EnterLobby{id, token, {}});
        Require(Decode<LobbyEntered>(realtime.last).has_value());
        return realtime;
    }

    // Blind mutation would seldom get this far by itself.
    void StartGame(const Client& master, const Client& other) {
        const JoinRoom join = {"t", {.playerTtl = kTimeToLive, .roomTtl = kTimeToLive}};
        Say(master, join);
        Say(other, join);
        Say(master, CloseRoom{});
        Say(master, OfferMove{});
        // The move must reach the other player, which shows that both are in one room.
        Require(Decode<Move>(other.last).has_value());
    }

    void Act(FuzzedDataProvider& input) {
        enum class Action { Send, Drop, Connect, Rejoin, Wait, kMaxValue = Wait };
        // There must be a client already, or the remainder has no meaning. After three joins there
        // are twelve, so byte 200 picks number 8, the bystander's backend connection. Ended
        // clients can be picked too.
        Client& client = clients[input.ConsumeIntegral<std::uint8_t>() % clients.size()];
        switch (input.ConsumeEnum<Action>()) {
            case Action::Send:
                return server.Receive(client.id, input.ConsumeRandomLengthString());
            case Action::Drop:
                // Marked first, so that anything the server still sends to this client while it
                // handles the drop aborts.
                client.ended = true;
                return server.Disconnected(client.id);
            case Action::Connect:
                Connect(input.PickValueInArray(kPaths));
                return;
            case Action::Rejoin:
                Join(input.PickValueInArray(kPlayers));
                return;
            case Action::Wait:
                return Wait(input.ConsumeIntegralInRange(0, 60));
        }
    }

    std::size_t Faults() const { return server.Faults(); }

private:
    Client& Connect(std::string_view path) {
        // The server is given this client by reference, and a deque does not move its elements as
        // it grows at the end.
        Client& client = clients.emplace_back();
        client.id = server.Accept(path, client, "192.0.2.1").value();
        return client;
    }

    template <typename Message>
    void Say(const Client& client, const Message& message) {
        server.Receive(client.id, Encode(message));
    }

    template <typename Request>
    typename Request::Answer Ask(const Client& client, const Request& request) {
        Say(client, Call<Request>{1, request});
        // A missing or unreadable reply throws here, which ends the run as a failure.
        const Reply reply = Decode<Reply>(client.last).value();
        return DecodeFields<typename Request::Answer>(reply.answer).value();
    }

    void Wait(int seconds) {
        environment.Advance(seconds);
        // The clock moves first and the tick comes last, so that the tick finds each client just
        // heard from.
        for (const Client& client : clients) server.Receive(client.id, kKeepAlive);
        server.Tick();
    }

    std::deque<Client> clients;
    sim::VirtualEnvironment environment{1, 0};
    std::unique_ptr<server::Database> database = server::Database::OpenInMemory();
    // Declared last, so it is destroyed while its clients, environment and database still exist.
    server::Server server{{}, environment, *database};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene scene;
    const Client& master = scene.Join("master");
    scene.StartGame(master, scene.Join("other"));
    scene.Join("bystander");
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;) scene.Act(input);
    // Joining checks replies on the way, so this fails if the fuzzed traffic broke sign-in or the
    // lobby.
    scene.Join("newcomer");
    Require(scene.Faults() == 0);
    return 0;
}
