#include "server/store/account_store.h"

#include <stdexcept>

#include "server/environment.h"
#include "server/store/database.h"
#include "server/store/secrets.h"

namespace server {

using protocol::LeaderboardEntry;
using protocol::Login;
using protocol::Profile;
using protocol::Statistic;

Login AccountStore::LogIn(const SecretHash& device) {
    return LogInByHash(device.Hex());
}

Login AccountStore::LogInPerson(const std::string& userId) {
    std::string deviceHash;
    if (Rows rows = database.Query("SELECT device_hash FROM people WHERE user_id = ?", userId);
        rows.Next()) {
        deviceHash = rows.Text("device_hash");
    } else {
        throw std::runtime_error("a social token names nobody");
    }
    return LogInByHash(deviceHash);
}

Login AccountStore::LogInByHash(const std::string& deviceHash) {
    database.Execute(
        "INSERT INTO accounts (player_id, device_hash, created, last_login) "
        "VALUES (?1, ?2, ?3, ?3) ON CONFLICT (device_hash) DO UPDATE SET last_login = ?3",
        MakePublicId(environment), deviceHash, environment.UnixTime());
    Rows rows =
        database.Query("SELECT player_id, is_new FROM accounts WHERE device_hash = ?", deviceHash);
    rows.Next();
    return {.playerId = rows.Text("player_id"), .newAccount = rows.Number("is_new") != 0};
}

void AccountStore::Welcome(const std::string& playerId, const std::vector<Statistic>& gifts) {
    database.Atomically([&] {
        const int changed = database.Execute(
            "UPDATE accounts SET is_new = 0 WHERE player_id = ? AND is_new", playerId);
        if (changed == 0) return;
        for (const Statistic& gift : gifts) {
            database.Execute(
                "INSERT OR IGNORE INTO statistics (player_id, name, value) VALUES (?, ?, ?)",
                playerId, gift.name, gift.value);
        }
    });
}

std::vector<Statistic> AccountStore::Statistics(const std::string& playerId) {
    std::vector<Statistic> statistics;
    Rows rows = database.Query(
        "SELECT name, value FROM statistics WHERE player_id = ? ORDER BY name", playerId);
    while (rows.Next()) {
        statistics.push_back({rows.Text("name"), static_cast<std::int32_t>(rows.Number("value"))});
    }
    return statistics;
}

void AccountStore::SetStatistics(const std::string& playerId,
                                 const std::vector<Statistic>& statistics) {
    database.Atomically([&] {
        for (const Statistic& statistic : statistics) {
            database.Execute(
                "INSERT INTO statistics (player_id, name, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT DO UPDATE SET value = ?3 WHERE value <> ?3",
                playerId, statistic.name, statistic.value);
        }
    });
}

std::vector<LeaderboardEntry> AccountStore::Leaderboard(const std::string& statistic,
                                                        std::uint32_t count) {
    std::vector<LeaderboardEntry> entries;
    Rows rows = database.Query(
        "SELECT value, accounts.* FROM statistics JOIN accounts USING (player_id) "
        "WHERE name = ? ORDER BY value DESC, statistics.player_id LIMIT ?",
        statistic, count);
    while (rows.Next()) {
        entries.push_back({static_cast<std::int32_t>(rows.Number("value")), ReadProfile(rows)});
    }
    return entries;
}

std::optional<Profile> AccountStore::FindProfile(const std::string& playerId) {
    Rows rows = database.Query("SELECT * FROM accounts WHERE player_id = ?", playerId);
    if (!rows.Next()) return std::nullopt;
    return ReadProfile(rows);
}

void AccountStore::SetDisplayName(const std::string& playerId, const std::string& name) {
    database.Execute("UPDATE accounts SET display_name = ? WHERE player_id = ?", name, playerId);
}

void AccountStore::SetAvatarUrl(const std::string& playerId, const std::string& url) {
    database.Execute("UPDATE accounts SET avatar_url = ? WHERE player_id = ?", url, playerId);
}

void AccountStore::SetPushToken(const std::string& playerId, const SecretHash& token) {
    database.Execute("UPDATE accounts SET push_token_hash = ? WHERE player_id = ?", token.Hex(),
                     playerId);
}

bool AccountStore::IsSocial(const std::string& playerId) {
    Rows rows = database.Query(
        "SELECT 1 FROM accounts JOIN people USING (device_hash) WHERE player_id = ? AND signed_in",
        playerId);
    return rows.Next();
}

std::vector<Profile> AccountStore::OtherSocialPlayers(const std::string& playerId) {
    std::vector<Profile> profiles;
    Rows rows = database.Query(
        "SELECT accounts.* FROM people JOIN accounts USING (device_hash) "
        "WHERE signed_in = 1 AND player_id <> ? ORDER BY last_seen DESC, user_id LIMIT ?",
        playerId, protocol::kMaxFriends);
    while (rows.Next()) profiles.push_back(ReadProfile(rows));
    return profiles;
}

void AccountStore::AddReport(const std::string& reporter, const std::string& reported,
                             const std::string& reason) {
    database.Execute("REPLACE INTO reports (reporter, reported, reason, filed) VALUES (?, ?, ?, ?)",
                     reporter, reported, reason, environment.UnixTime());
}

Profile AccountStore::ReadProfile(const Rows& account) {
    const std::string playerId = account.Text("player_id");
    return {
        .playerId = playerId,
        .displayName = account.Text("display_name"),
        .avatarUrl = account.Text("avatar_url"),
        .created = account.Number("created"),
        .lastLogin = account.Number("last_login"),
        .statistics = Statistics(playerId),
    };
}

}  // namespace server
