#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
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

    // The device's account, nothing when it has none.
    std::optional<protocol::Login> LogIn(const SecretHash& device);
    // Creates the device's account, which it must not have yet, and logs in to it.
    protocol::Login SignUp(const SecretHash& device);
    // The account of the device on which this person signed in, created when it has none.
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

    // A reporter keeps its latest few reports, and a report lasts a while, so that what one
    // account adds stays small. All of them together are bounded too; beyond that, the oldest go.
    static constexpr int kReportsPerReporter = 10;
    static constexpr std::chrono::days kReportLifetime{90};
    static constexpr int kMaxReports = 100'000;

    // Replaces the reporter's earlier report of the same player.
    void AddReport(const std::string& reporter, const std::string& reported,
                   const std::string& reason);
    // Deletes up to `limit` reports that have expired or lie beyond kMaxReports, oldest first.
    void ForgetOldReports(int limit);

    // Where a sweep of throwaway accounts goes on: after this account, in the order of the last
    // logins.
    struct SweepPosition {
        std::int64_t lastLogin = std::numeric_limits<std::int64_t>::min();
        std::string playerId;
    };
    // Looks at up to `limit` accounts that are still new and have not been logged in to since
    // `unusedSince`, from `from` on. Deletes those that hold no statistics, are not in use and
    // whose device is not signed in to the social service, where friends find them, with their
    // tokens. Answers where to go on, or nothing when it has looked at the last one.
    std::optional<SweepPosition> DeleteThrowaways(
        std::int64_t unusedSince, const SweepPosition& from, int limit,
        const std::function<bool(const std::string& playerId)>& inUse);

private:
    protocol::Login LogInByHash(const std::string& deviceHash);
    static protocol::Profile ReadAccount(const Rows& account);
    // With the statistics that the row lists.
    static protocol::Profile ReadListedProfile(const Rows& account);
    protocol::Profile ReadProfile(const Rows& account);

    Database& database;
    Environment& environment;
};

}  // namespace server
