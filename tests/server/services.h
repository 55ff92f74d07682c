/*
 * Hosts the backend and social services in-process: a test encodes a call, hands it straight to a
 * service and reads the reply that the fake host recorded. Both services are built on the same
 * host, clock, database, token store and sign-up shares, so an account made through one can be
 * used through the other. Invitations granted by the backend land in the fixture, where tests can
 * query them. Time comes from the simulated environment, which Sweep moves forward before it ticks
 * the backend.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/backend.h"
#include "protocol/codec.h"
#include "protocol/social.h"
#include "server/backend/backend_service.h"
#include "server/backend/social_service.h"
#include "server/ledger/budget.h"
#include "server/ledger/rate_shares.h"
#include "server/rooms/invitations.h"
#include "server/store/database.h"
#include "server/store/token_store.h"
#include "sim/virtual_environment.h"

namespace server {

// The server's side of the services, as the server would host them: each connection has an
// address, and what is sent to it is kept.
class FakeHost final : public ServiceHost {
public:
    // Keeps a reference, so the environment has to outlive the host.
    explicit FakeHost(const sim::VirtualEnvironment& environment) : environment(environment) {}

    // The counter is raised before use, so the first id is 1 and 0 is never handed out.
    ConnectionId Connect(const std::string& address) {
        addresses[++lastId] = address;
        return lastId;
    }

    // Messages pile up in sending order, so the newest is at the back, where Call looks for its
    // reply.
    void Send(ConnectionId connection, std::string_view message) override {
        sent[connection].emplace_back(message);
    }
    // Forgets the address only: messages already sent stay readable, and the service is not told,
    // which takes a separate OnClose.
    void Close(ConnectionId connection) override { addresses.erase(connection); }
    std::chrono::milliseconds Now() const override { return environment.Uptime(); }
    // Zero is below every positive bound, and a fixed result keeps the tests repeatable.
    std::uint64_t RandomBelow(std::uint64_t /*bound*/) override { return 0; }
    // Refuses every token, and does so before returning.
    void VerifyRealtimeToken(ConnectionId, std::string, std::string, TokenAnswer answer) override {
        answer(false);
    }
    // The view points into the stored address, so it holds until Close erases the entry; an
    // unknown connection gives an empty view.
    std::string_view AddressOf(ConnectionId connection) const override {
        const auto found = addresses.find(connection);
        return found == addresses.end() ? std::string_view() : found->second;
    }
    void SignedIn(ConnectionId /*connection*/, std::string_view /*account*/) override {}

    std::map<ConnectionId, std::vector<std::string>> sent;

private:
    const sim::VirtualEnvironment& environment;
    std::map<ConnectionId, std::string> addresses;
    ConnectionId lastId = 0;
};

// The backend and social services on a database of their own, called directly.
class ServicesTest : public testing::Test {
protected:
    static constexpr const char* kAddress = "10.0.0.1";

    // Builds the services anew, with these settings, on the same database.
    void Configure(const Config& settings) {
        // The settings go in first because the shares and the backend are made from them. Tokens
        // and invitations carry over, like the database.
        config = settings;
        social.reset();
        signUps = SignUpShares(config.signUpsPerAddress, config.signUpsOverall);
        backend = MakeBackend();
        social = std::make_unique<SocialService>(host, environment, *database, tokens, signUps);
    }

    // Counts on the service answering before OnMessage returns. If lastCall was 4, the request
    // carries 5 and the newest reply must carry 5 too; no reply, an undecodable one or one left
    // from an earlier call throws.
    template <typename Request>
    protocol::Reply Call(Service& service, ConnectionId connection, const Request& request) {
        service.OnMessage(connection,
                          protocol::Encode(protocol::Call<Request>{++lastCall, request}));
        const std::vector<std::string>& replies = host.sent[connection];
        const auto reply =
            replies.empty() ? std::nullopt : protocol::Decode<protocol::Reply>(replies.back());
        if (!reply || reply->id != lastCall) throw std::runtime_error("the call was not answered");
        return *reply;
    }

    // The answer of a call that has to succeed.
    template <typename Request>
    typename Request::Answer Answer(Service& service, ConnectionId connection,
                                    const Request& request) {
        // A wrong status fails the test without stopping it, and an answer that cannot be decoded
        // becomes a default one.
        const protocol::Reply reply = Call(service, connection, request);
        EXPECT_EQ(reply.status, protocol::Status::Ok);
        return protocol::DecodeFields<typename Request::Answer>(reply.answer)
            .value_or(typename Request::Answer{});
    }

    // A device logged in to the backend and, given a name, signed in to the social service.
    struct Device {
        ConnectionId backend = 0;
        ConnectionId social = 0;
        std::string playerId;
    };

    // Every device opened here has the same address in the eyes of the services. Without a name
    // the social connection exists but is not signed in.
    Device Open(const std::string& device, const std::string& name = {}) {
        Device opened{.backend = host.Connect(kAddress), .social = host.Connect(kAddress)};
        opened.playerId = Answer(*backend, opened.backend, protocol::DeviceLogin{device}).playerId;
        if (!name.empty()) {
            EXPECT_EQ(SignIn(opened.social, device, name), protocol::Status::Ok);
        }
        return opened;
    }

    protocol::Status LogIn(ConnectionId connection, const std::string& device) {
        return Call(*backend, connection, protocol::DeviceLogin{device}).status;
    }

    protocol::Status SignIn(ConnectionId connection, const std::string& device,
                            const std::string& name) {
        return Call(*social, connection, protocol::SignIn{device, name}).status;
    }

    // The query has to yield a row with a column named count.
    std::int64_t Count(Sql query) {
        Rows rows = database->Query(query);
        rows.Next();
        return rows.Number("count");
    }

    // The callback writes to the fixture's invitations, so grants survive a rebuilt backend. They
    // are stamped with the host's clock, the one to pass when asking whether a guest is admitted.
    std::unique_ptr<BackendService> MakeBackend() {
        return std::make_unique<BackendService>(
            host, environment, *database, tokens, config, signUps,
            [this](const std::string& room, const std::string& guest,
                   const Invitations::Inviter& inviter) {
                invitations.Grant(room, guest, inviter, host.Now());
            });
    }

    // Lets the backend's next sweep run.
    void Sweep() {
        environment.Advance(std::chrono::duration<double>(BackendService::kSweepInterval).count());
        backend->OnTick();
    }

    // The order of these members matters: each is built from ones above it, and destruction runs
    // backwards, so the services go before the database and host they were given.
    sim::VirtualEnvironment environment{1, 1'700'000'000};
    FakeHost host{environment};
    std::unique_ptr<Database> database = Database::OpenInMemory();
    TokenStore tokens{*database, environment, std::chrono::days(7)};
    Invitations invitations;
    Config config;
    RateShares signUps = SignUpShares(config.signUpsPerAddress, config.signUpsOverall);
    std::unique_ptr<BackendService> backend = MakeBackend();
    std::unique_ptr<SocialService> social =
        std::make_unique<SocialService>(host, environment, *database, tokens, signUps);
    std::uint32_t lastCall = 0;
};

}  // namespace server
