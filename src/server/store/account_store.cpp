/*
 * Keeps accounts, their statistics and the reports between players in the database. A login finds
 * its account by the device's hash and answers the public player id, which is the key for most
 * other calls. Writes that belong together run in Atomically, so that a failure halfway keeps none
 * of them. List queries pack each account's statistics into one text column, which
 * ReadStatisticList unpacks, while a single profile takes a second query. The sweeps of reports
 * and unused accounts take a limit, which bounds the work of one call.
 */
#include "server/store/account_store.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "server/environment.h"
#include "server/store/database.h"
#include "server/store/secrets.h"
#include "server/store/token_store.h"

namespace server {

using protocol::LeaderboardEntry;
using protocol::Login;
using protocol::Profile;
using protocol::Statistic;

namespace {

// A list query gives each account's statistics in one text, so that it takes one row, as
// "VALUE NAME" separated by this character, which no statistic's name holds.
constexpr char kStatisticSeparator = '\x1e';

// Splits the list and parses each item up to its first space. "12 wins", the separator and "7
// games" give wins = 12 and games = 7, sorted as games, wins. A name may itself hold spaces, and
// an empty list gives no statistics.
std::vector<Statistic> ReadStatisticList(std::string_view list) {
    std::vector<Statistic> statistics;
    while (!list.empty()) {
        const std::string_view item = list.substr(0, list.find(kStatisticSeparator));
        // The last item has no separator after it, so its size plus one exceeds what is left;
        // removing more than that would be undefined.
        list.remove_prefix(std::min(list.size(), item.size() + 1));
        Statistic& statistic = statistics.emplace_back();
        const auto [end, error] =
            std::from_chars(item.data(), item.data() + item.size(), statistic.value);
        // The check for the item's end must come before `*end` is read. A number too large for the
        // value is an error too.
        if (error != std::errc{} || end == item.data() + item.size() || *end != ' ') {
            throw std::runtime_error("a statistic cannot be read");
        }
        statistic.name = item.substr(static_cast<std::size_t>(end - item.data()) + 1);
    }
    // The queries ask group_concat for no order, so sorting here gives the same order by name as
    // Statistics does.
    std::ranges::sort(statistics, {}, &Statistic::name);
    return statistics;
}

}  // namespace

std::optional<Login> AccountStore::LogIn(const SecretHash& device) {
    // One statement both finds the account and stamps the login. An unknown device matches no row,
    // and nothing is created.
    Rows rows = database.Query(
        "UPDATE accounts SET last_login = ? WHERE device_hash = ? RETURNING player_id, is_new",
        environment.UnixTime(), device.Hex());
    if (!rows.Next()) return std::nullopt;
    return Login{.playerId = rows.Text("player_id"), .newAccount = rows.Number("is_new") != 0};
}

Login AccountStore::SignUp(const SecretHash& device) {
    return LogInByHash(device.Hex());
}

Login AccountStore::LogInPerson(const std::string& userId) {
    std::string deviceHash;
    // The lookup lives only as long as this if, so its statement is reset before LogInByHash
    // writes.
    if (Rows rows = database.Query("SELECT device_hash FROM people WHERE user_id = ?", userId);
        rows.Next()) {
        deviceHash = rows.Text("device_hash");
    } else {
        throw std::runtime_error("a social token names nobody");
    }
    return LogInByHash(deviceHash);
}

Login AccountStore::LogInByHash(const std::string& deviceHash) {
    // A device that has an account keeps its player_id, created and is_new, and the id made here
    // is dropped. An account created at 100 that logs in at 500 still has created = 100, with
    // last_login = 500. That is why the id is read back below instead of being answered directly.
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
        // This update is also the test: it matches only while the account is new, so a second call
        // changes no row and gives nothing. Sharing a transaction with the gifts, it is undone if
        // one of them fails, and the account can be welcomed again.
        const int changed = database.Execute(
            "UPDATE accounts SET is_new = 0 WHERE player_id = ? AND is_new", playerId);
        if (changed == 0) return;
        for (const Statistic& gift : gifts) {
            // A statistic that the account already holds keeps its value, even when the gift's is
            // higher.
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
            // The last WHERE skips a value that is already stored, so repeating it writes neither
            // the row nor its index entry. Statistics that the list does not name stay as they
            // are.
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
    // char(30) is kStatisticSeparator, 0x1e, so the two must change together. The player_id
    // settles equal scores, which keeps the order the same from call to call, and follows the
    // `ranking` index.
    Rows rows = database.Query(
        "SELECT value AS score, accounts.*, "
        "(SELECT group_concat(own.value || ' ' || own.name, char(30)) FROM statistics AS own "
        "WHERE own.player_id = accounts.player_id) AS statistic_list "
        "FROM statistics JOIN accounts USING (player_id) "
        "WHERE name = ? ORDER BY value DESC, statistics.player_id LIMIT ?",
        statistic, count);
    while (rows.Next()) {
        entries.push_back(
            {static_cast<std::int32_t>(rows.Number("score")), ReadListedProfile(rows)});
    }
    return entries;
}

std::optional<Profile> AccountStore::FindProfile(const std::string& playerId) {
    Rows rows = database.Query("SELECT * FROM accounts WHERE player_id = ?", playerId);
    if (!rows.Next()) return std::nullopt;
    return ReadProfile(rows);
}

// An id without an account changes no row and raises no error, here and in the two setters below.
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
    // The join leaves out people whose device has no account yet. Equal times of last_seen are
    // ordered by user_id, so the limit cuts at the same place each time.
    Rows rows = database.Query(
        "SELECT accounts.*, "
        "(SELECT group_concat(value || ' ' || name, char(30)) FROM statistics "
        "WHERE statistics.player_id = accounts.player_id) AS statistic_list "
        "FROM people JOIN accounts USING (device_hash) "
        "WHERE signed_in = 1 AND player_id <> ? ORDER BY last_seen DESC, user_id LIMIT ?",
        playerId, protocol::kMaxFriends);
    while (rows.Next()) profiles.push_back(ReadListedProfile(rows));
    return profiles;
}

void AccountStore::AddReport(const std::string& reporter, const std::string& reported,
                             const std::string& reason) {
    database.Atomically([&] {
        database.Execute(
            "REPLACE INTO reports (reporter, reported, reason, filed) VALUES (?, ?, ?, ?)",
            reporter, reported, reason, environment.UnixTime());
        // Skips the reporter's newest kReportsPerReporter and deletes the rest: with ten reports
        // kept, an eleventh pushes out the one filed first. SQLite takes OFFSET only after LIMIT,
        // and -1 means no limit.
        database.Execute(
            "DELETE FROM reports WHERE reporter = ?1 AND reported IN (SELECT reported FROM "
            "reports WHERE reporter = ?1 ORDER BY filed DESC, reported LIMIT -1 OFFSET ?2)",
            reporter, kReportsPerReporter);
    });
}

// UnixTime counts seconds, so the 90 days become 7,776,000. Expired reports go first, so that the
// second statement counts only those still left against kMaxReports.
void AccountStore::ForgetOldReports(int limit) {
    const std::int64_t expired =
        environment.UnixTime() - std::chrono::seconds(kReportLifetime).count();
    database.Execute(
        "DELETE FROM reports WHERE (reporter, reported) IN (SELECT reporter, reported FROM "
        "reports WHERE filed < ? ORDER BY filed LIMIT ?)",
        expired, limit);
    database.Execute(
        "DELETE FROM reports WHERE (reporter, reported) IN (SELECT reporter, reported FROM "
        "reports ORDER BY filed DESC LIMIT ? OFFSET ?)",
        limit, kMaxReports);
}

std::optional<AccountStore::SweepPosition> AccountStore::DeleteThrowaways(
    std::int64_t unusedSince, const SweepPosition& from, int limit,
    const std::function<bool(const std::string&)>& inUse) {
    std::vector<std::string> throwaways;
    SweepPosition last = from;
    int seen = 0;
    {
        // The pair comparison goes on within one second: after (100, "A") comes (100, "B"), which
        // comparing last_login alone would skip. The block ends the query before the deletes
        // begin.
        Rows rows = database.Query(
            "SELECT player_id, last_login, EXISTS (SELECT 1 FROM statistics "
            "WHERE statistics.player_id = accounts.player_id) OR EXISTS (SELECT 1 FROM people "
            "WHERE people.device_hash = accounts.device_hash AND signed_in) AS kept "
            "FROM accounts WHERE is_new AND last_login < ?1 AND (last_login, player_id) > (?2, ?3) "
            "ORDER BY last_login, player_id LIMIT ?4",
            unusedSince, from.lastLogin, from.playerId, limit);
        for (; rows.Next(); ++seen) {
            // Moves on past accounts that are kept too; otherwise a full batch of them would be
            // looked at again on each call.
            last = {rows.Number("last_login"), rows.Text("player_id")};
            if (rows.Number("kept") == 0 && !inUse(last.playerId)) {
                throwaways.push_back(last.playerId);
            }
        }
    }
    database.Atomically([&] {
        for (const std::string& playerId : throwaways) {
            database.Execute("DELETE FROM accounts WHERE player_id = ?", playerId);
            // The tokens table has no foreign key, so deleting the account does not remove these
            // rows by itself.
            database.Execute("DELETE FROM tokens WHERE owner = ? AND purpose = ?", playerId,
                             static_cast<int>(TokenStore::Purpose::Realtime));
        }
    });
    // Fewer rows than asked for means the end was reached. If exactly `limit` rows were left, a
    // position is answered and the next call, finding none, ends the sweep.
    if (seen < limit) return std::nullopt;
    return last;
}

// From a row of an account's columns.
Profile AccountStore::ReadAccount(const Rows& account) {
    // Leaves the statistics empty: ReadListedProfile fills them from the row, ReadProfile with a
    // query.
    return {
        .playerId = account.Text("player_id"),
        .displayName = account.Text("display_name"),
        .avatarUrl = account.Text("avatar_url"),
        .created = account.Number("created"),
        .lastLogin = account.Number("last_login"),
        .statistics = {},
    };
}

Profile AccountStore::ReadListedProfile(const Rows& account) {
    Profile profile = ReadAccount(account);
    profile.statistics = ReadStatisticList(account.Text("statistic_list"));
    return profile;
}

Profile AccountStore::ReadProfile(const Rows& account) {
    Profile profile = ReadAccount(account);
    // Runs while the caller's row is still open, which works because its statement is a different
    // one.
    profile.statistics = Statistics(profile.playerId);
    return profile;
}

}  // namespace server
