#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/backend.h"
#include "server/config.h"
#include "server/rooms/invitations.h"
#include "server/service.h"
#include "server/store/account_store.h"

namespace server {

class NetworkBudget;
class TokenStore;

// Logins, statistics, leaderboards, profiles, friends and scripts. No request names the account
// that it changes: that is always the one logged in on its connection.
class BackendService final : public Service {
public:
    // An account that is still new and holds no statistics is deleted once it has not been logged
    // in to for this long. A sweep looks at a few of them now and then.
    static constexpr std::chrono::seconds kThrowawayAge = std::chrono::days(1);
    static constexpr std::chrono::milliseconds kSweepInterval = std::chrono::seconds(10);
    static constexpr int kAccountsPerSweep = 200;
    // Reports that have expired or lie beyond the bound go a few at a time.
    static constexpr int kReportsPerSweep = 1000;

    // Lets the target of a challenge into one of the challenger's rooms.
    using Invite = std::function<void(const std::string& room, const std::string& guest,
                                      const Invitations::Inviter& inviter)>;

    // What it is given by reference must outlive it. A new account spends a sign-up.
    BackendService(ServiceHost& host, Environment& environment, Database& database,
                   TokenStore& tokens, const Config& config, NetworkBudget& signUps, Invite invite);

    double CostOf(std::string_view message) const override;
    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;
    void OnTick() override;
    std::optional<std::chrono::milliseconds> NextTick() const override { return nextSweep; }

private:
    using PlayerId = std::string;
    using Done = protocol::Done;

    template <typename Request>
    typename Request::Answer Handle(ConnectionId connection, const Request& request);

    protocol::Login LogIn(ConnectionId connection, const protocol::DeviceLogin& request);
    protocol::Login LogIn(ConnectionId connection, const protocol::SocialLogin& request);
    void LogOut(ConnectionId connection);

    std::string Answer(const PlayerId& player, const protocol::IssueRealtimeToken& request);
    protocol::TextMap Answer(const PlayerId& player, const protocol::ReadTitleData& request);
    std::int64_t Answer(const PlayerId& player, const protocol::ReadTime& request);
    std::vector<protocol::Statistic> Answer(const PlayerId& player,
                                            const protocol::ReadStatistics& request);
    Done Answer(const PlayerId& player, const protocol::WriteStatistics& request);
    std::vector<protocol::LeaderboardEntry> Answer(const PlayerId& player,
                                                   const protocol::ReadLeaderboard& request);
    protocol::Profile Answer(const PlayerId& player, const protocol::ReadProfile& request);
    std::vector<protocol::Profile> Answer(const PlayerId& player,
                                          const protocol::ReadFriends& request);
    Done Answer(const PlayerId& player, const protocol::WriteDisplayName& request);
    Done Answer(const PlayerId& player, const protocol::WriteAvatarUrl& request);
    Done Answer(const PlayerId& player, const protocol::RunScript& request);
    Done Answer(const PlayerId& player, const protocol::FileReport& request);
    Done Answer(const PlayerId& player, const protocol::RegisterPushToken& request);

    void Challenge(const PlayerId& challenger, const protocol::TextMap& parameters);
    std::string_view AddressOf(const PlayerId& player) const;
    // False when the player has no app running.
    bool Push(const PlayerId& player, protocol::TextMap data);
    void SweepThrowaways();

    ServiceHost& host;
    Environment& environment;
    Database& database;
    TokenStore& tokens;
    NetworkBudget& signUps;
    Invite invite;
    AccountStore accounts;
    protocol::TextMap titleData;
    std::chrono::milliseconds nextSweep{};
    AccountStore::SweepPosition sweptUpTo;
    std::map<ConnectionId, PlayerId> playerByConnection;
    std::set<std::pair<PlayerId, ConnectionId>> connectionsByPlayer;
};

}  // namespace server
