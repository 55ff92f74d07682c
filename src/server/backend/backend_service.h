#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/backend.h"
#include "server/service.h"
#include "server/store/account_store.h"

namespace server {

class TokenStore;

// Logins, statistics, leaderboards, profiles, friends and scripts. No request names the account
// that it changes: that is always the one logged in on its connection.
class BackendService final : public Service {
public:
    // What it is given by reference must outlive it.
    BackendService(ServiceHost& host, Environment& environment, Database& database,
                   TokenStore& tokens, protocol::TextMap titleData);

    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;

private:
    using PlayerId = std::string;
    using Done = protocol::Done;

    template <typename Request>
    typename Request::Answer Handle(ConnectionId connection, const Request& request);

    protocol::Login LogIn(const protocol::DeviceLogin& request);
    protocol::Login LogIn(const protocol::SocialLogin& request);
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
    // False when the player has no app running.
    bool Push(const PlayerId& player, protocol::TextMap data);

    ServiceHost& host;
    Environment& environment;
    TokenStore& tokens;
    AccountStore accounts;
    protocol::TextMap titleData;
    std::map<ConnectionId, PlayerId> playerByConnection;
    std::set<std::pair<PlayerId, ConnectionId>> connectionsByPlayer;
};

}  // namespace server
