#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/backend.h"

namespace server {

class Database;
class Environment;
class Rows;
class SecretHash;

// The players' accounts, one for each device, with their statistics.
class AccountStore {
public:
    AccountStore(Database& database, Environment& environment)
        : database(database), environment(environment) {}

    // Creates the account when the device has none.
    protocol::Login LogIn(const SecretHash& device);
    // The account of the device on which this person signed in, created likewise.
    protocol::Login LogInPerson(const std::string& userId);

    // Gives a new account the statistics that it does not hold yet. From then on it is not new.
    void Welcome(const std::string& playerId, const std::vector<protocol::Statistic>& gifts);

    std::vector<protocol::Statistic> Statistics(const std::string& playerId);
    void SetStatistics(const std::string& playerId,
                       const std::vector<protocol::Statistic>& statistics);
    std::vector<protocol::LeaderboardEntry> Leaderboard(const std::string& statistic,
                                                        std::uint32_t count);

    std::optional<protocol::Profile> FindProfile(const std::string& playerId);
    void SetDisplayName(const std::string& playerId, const std::string& name);
    void SetAvatarUrl(const std::string& playerId, const std::string& url);
    void SetPushToken(const std::string& playerId, const SecretHash& token);

    // Whether the player's device is signed in to the social service.
    bool IsSocial(const std::string& playerId);
    // The other such players, most recently seen first.
    std::vector<protocol::Profile> OtherSocialPlayers(const std::string& playerId);

    // Replaces the reporter's earlier report of the same player.
    void AddReport(const std::string& reporter, const std::string& reported,
                   const std::string& reason);

private:
    protocol::Login LogInByHash(const std::string& deviceHash);
    protocol::Profile ReadProfile(const Rows& account);

    Database& database;
    Environment& environment;
};

}  // namespace server
