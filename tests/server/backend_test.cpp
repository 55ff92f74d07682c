/*
 * Tests the accounts side of the server at several levels. BackendTest runs simulated devices over
 * a simulated network, so it also covers delays, broken connections and restarts; the tests on
 * ServicesTest and SignUpTest call the services directly, with addresses and a clock of their
 * choosing. Between them the Database tests open a real file in a temporary folder. Several limits
 * are tried just before and just after they take effect, and stored rows show that a refused call
 * has left nothing behind.
 */
#include <gmock/gmock.h>

#include "protocol/envelope.h"
#include "server/backend/statistic_rules.h"
#include "server/players.h"
#include "server/server.h"
#include "server/services.h"
#include "server/store/database.h"
#include "support/temporary_folder.h"

namespace server {
namespace {

using platform::LeaderboardEntry;
using platform::Profile;
using testing::Contains;
using testing::Field;
using testing::Pair;

class BackendTest : public PlayersTest {
protected:
    Status FirstDay(Player& player) {
        return Ask<Done>(player.backend, &Backend::RunScript, protocol::kFirstDayScript,
                         platform::TextMap())
            .status;
    }

    // Empty when the request is refused, as it is before a login.
    std::string Token(Player& player) {
        return Ask<std::string>(player.backend, &Backend::FetchRealtimeToken).value;
    }

    // Asked for a connection of the rooms, as the rooms ask when a player enters.
    bool Verifies(const std::string& playerId, const std::string& token) {
        // The server needs a peer to accept a connection; this one drops what it is sent. It has
        // to outlive the connection, hence Disconnected before the return.
        struct SilentPeer final : Peer {
            void Send(std::string_view) override {}
            void Close() override {}
        } peer;
        Server& server = *network.RunningServer();
        const ConnectionId id = server.Accept(protocol::kRealtimePath, peer, "192.0.2.9").value();
        // Starts empty, so value() throws if the server has not answered by then. The callback
        // writes to this local and must not run after the function has returned.
        std::optional<bool> answer;
        server.VerifyRealtimeToken(id, playerId, token, [&](bool valid) { answer = valid; });
        server.Disconnected(id);
        return answer.value();
    }
};

TEST_F(BackendTest, AnAccountIsNewUntilItsFirstDayWhichPaysOnce) {
    Player& player = Guest("device");
    EXPECT_TRUE(LogIn(player).value.newAccount);
    EXPECT_EQ(FirstDay(player), Status::Ok);
    EXPECT_THAT(Stored(player), Contains(Pair("BALANCE", 4000)));

    // A balance other than the starting 4000 shows whether a second first day pays: it must still
    // be 5 afterwards.
    Store(player, {{"BALANCE", 5}});
    FirstDay(player);
    Player& restarted = Launch("device");
    const platform::Login login = LogIn(restarted).value;
    EXPECT_EQ(login.playerId, player.playerId);
    EXPECT_FALSE(login.newAccount);
    EXPECT_THAT(Stored(restarted), Contains(Pair("BALANCE", 5)));
    EXPECT_TRUE(Stored(Guest("other")).empty());
}

TEST(FirstDay, ReadsTheStartingBalanceAsTheAppDoes) {
    // Spaces around the number and a plus sign are accepted. Trailing letters, no digits at all,
    // or a number too large for 32 bits fall back to 4000.
    const std::pair<const char*, int> cases[] = {
        {"250", 250}, {" +7 ", 7}, {"12x", 4000}, {"", 4000}, {"99999999999", 4000}};
    for (const auto& [text, balance] : cases) {
        EXPECT_EQ(FirstDayStatistics({{"initialVirtualCurrency", text}}).front().value, balance);
    }
}

TEST_F(BackendTest, TheLevelFollowsTheExperiencePoints) {
    Player& player = Guest("device");
    // The level is worked out when XP is written: 0 to 2499 give level 1, 2500 starts level 2 and
    // 6000 level 3. Negative points give 0, and 48 is the highest level, even for the largest int.
    const std::pair<int, int> cases[] = {{-1, 0},   {0, 1},    {2499, 1},       {2500, 2},
                                         {5999, 2}, {6000, 3}, {1'247'999, 48}, {INT32_MAX, 48}};
    for (const auto& [xp, level] : cases) {
        Store(player, {{"XP", xp}});
        EXPECT_EQ(Stored(player), (Statistics{{"LEVEL", level}, {"XP", xp}}));
    }
}

TEST_F(BackendTest, ABadWriteIsRefusedWhole) {
    Player& player = Guest("device");
    // Each write pairs a good WINS with a name the server refuses there: LEVEL, which it works out
    // itself, a second WINS, or a name it does not take from players. The good half must not be
    // stored either.
    for (const char* name : {"LEVEL", "BOT", "WINS", "XP'); DROP TABLE statistics; --"}) {
        EXPECT_EQ(Store(player, {{"WINS", 1}, {name, 9}}), Status::Invalid) << name;
    }
    EXPECT_TRUE(Stored(player).empty());

    for (const std::string& url : {std::string("file:///etc/passwd"), std::string("/a b"),
                                   std::string(300, '/'), std::string(200'000, '/')}) {
        EXPECT_EQ(Ask<Done>(player.backend, &Backend::StoreAvatarUrl, url).status, Status::Invalid);
    }
    EXPECT_EQ(Ask<Done>(player.backend, &Backend::StoreDisplayName, std::string(26, 'a')).status,
              Status::Invalid);
    EXPECT_EQ(LogIn(Launch("")).status, Status::Invalid);
}

TEST_F(BackendTest, LeaderboardsRankProfilesFromTheTop) {
    for (const int wins : {3, 9, 1, 7}) {
        Player& player = Guest("device" + std::to_string(wins));
        // These two are sent without waiting. A player's requests are carried out in order, so
        // they are done once Store has its answer.
        player.backend.StoreDisplayName("'" + std::to_string(wins));
        player.backend.StoreAvatarUrl("/a.png");
        // XP runs against WINS, so the two boards have opposite orders: the player with 1 win has
        // 9 points and leads the second one.
        Store(player, {{"WINS", wins}, {"XP", 10 - wins}});
    }
    const auto top = [&](const char* statistic, int count) {
        return Ask<std::vector<LeaderboardEntry>>(players.front().backend,
                                                  &Backend::FetchLeaderboard, statistic, count);
    };

    std::string ranking;
    // Each entry adds its value, name and avatar: 9, '9 and /a.png give 9'9/a.png.
    for (const auto& [value, profile] : top("WINS", 3).value) {
        ranking += std::to_string(value) + profile.displayName + profile.avatarUrl + " ";
        EXPECT_THAT(profile.statistics, Contains(Field(&platform::Statistic::name, "LEVEL")));
    }
    EXPECT_EQ(ranking, "9'9/a.png 7'7/a.png 3'3/a.png ");
    EXPECT_EQ(top("XP", 1).value.at(0).profile.displayName, "'1");
    // BOT can be asked for as a board although writes to it are refused; with no values it is
    // empty, not an error.
    EXPECT_TRUE(top("BOT", 100).Ok());
    EXPECT_TRUE(top("BOT", 100).value.empty());
    EXPECT_EQ(top("XP", -1).status, Status::Invalid);
}

TEST_F(BackendTest, AProfileTellsWhenTheAccountWasMadeAndLastUsed) {
    Player& player = Guest("device");
    // The first login is at kStartTime. The second, 1000 seconds on, moves lastLogin and leaves
    // created alone.
    network.SkipDate(1000);
    LogIn(player);
    const auto profile = Ask<Profile>(player.backend, &Backend::FetchProfile, player.playerId);
    EXPECT_EQ(profile.value.created, sim::Network::kStartTime);
    EXPECT_EQ(profile.value.lastLogin, sim::Network::kStartTime + 1000);
    EXPECT_EQ(Ask<std::int64_t>(player.backend, &Backend::FetchServerTime).value,
              profile.value.lastLogin);
    EXPECT_EQ(Ask<Profile>(player.backend, &Backend::FetchProfile, "nobody").status,
              Status::NotFound);
}

TEST_F(BackendTest, NothingIsAnsweredBeforeALogin) {
    // A real profile to ask for, so that the refusal below is for the missing login and not for an
    // unknown player.
    const Player& other = Guest("other");
    Player& stranger = Launch("stranger");
    EXPECT_EQ(Store(stranger, {{"XP", 1}}), Status::NotSignedIn);
    EXPECT_EQ(Ask<Profile>(stranger.backend, &Backend::FetchProfile, other.playerId).status,
              Status::NotSignedIn);
    EXPECT_EQ(Token(stranger), "");
    EXPECT_FALSE(stranger.backend.IsLoggedIn());
}

TEST_F(BackendTest, ATokenServesOnePlayerForOnePurposeUntilItExpires) {
    Player& player = Member("device");
    const std::string token = Token(player);
    EXPECT_TRUE(Verifies(player.playerId, token));
    EXPECT_FALSE(Verifies(Guest("other").playerId, token));
    EXPECT_FALSE(Verifies(player.playerId, ""));
    EXPECT_FALSE(Verifies("", ""));
    // The purpose is checked both ways: a social token does not pass for a realtime one, and a
    // realtime token does not log in.
    const platform::SocialSession session = player.social.Session().value();
    EXPECT_FALSE(Verifies(session.userId, session.token));
    EXPECT_EQ(Ask<platform::Login>(player.backend, &Backend::LogInWithSocialToken, token, "device")
                  .status,
              Status::Denied);

    // The token has to survive a restart. It is then valid a minute before the end of its lifetime
    // and refused once the full lifetime has passed.
    network.StopServer();
    network.StartServer();
    network.SkipDate(Config().tokenLifetime.count() - 60);
    EXPECT_TRUE(Verifies(player.playerId, token));
    network.SkipDate(60);
    EXPECT_FALSE(Verifies(player.playerId, token));
    EXPECT_TRUE(Verifies(player.playerId, Token(player)));
}

TEST_F(BackendTest, ALoginFailsAtOnceWhileTheServerIsDownAndWorksOnRetry) {
    network.StopServer();
    Player& player = Launch("device");
    EXPECT_EQ(LogIn(player).status, Status::Unreachable);
    // Fails within a second of the simulated clock, instead of waiting out the 15 seconds or so
    // that a request has while offline.
    EXPECT_LT(network.Now(), 1);
    network.StartServer();
    EXPECT_TRUE(LogIn(player).Ok());
}

TEST_F(BackendTest, WritesOutliveABrokenConnectionInTheirOrder) {
    Player& player = Guest("device");
    // With this delay the first write is still on its way when the mishap strikes.
    player.port.SetDelay(0.2);
    const std::function<void()> mishaps[] = {
        [&] { player.port.Drop(); },
        [&] { player.port.DropSilently(); },
        [&] {
            network.StopServer();
            // Shorter than the time limit of a request, so the writes must still get through.
            Pass(5);
            network.StartServer();
        },
    };
    int balance = 0;
    for (const auto& mishap : mishaps) {
        Outcome<Done> first;
        // The first write sets BALANCE to -1, the second to the round's number. In round 2 both
        // values must read 2: a lost first write would leave WINS at 1, and a swapped order would
        // leave BALANCE at -1. std::ref lets the answer reach this very object, which has to live
        // until then.
        player.backend.StoreStatistics({{"BALANCE", -1}, {"WINS", ++balance}}, std::ref(first));
        mishap();
        EXPECT_EQ(Store(player, {{"BALANCE", balance}}), Status::Ok);
        EXPECT_TRUE(Await(first).Ok());
        EXPECT_EQ(Stored(player), (Statistics{{"BALANCE", balance}, {"WINS", balance}}));
    }
}

TEST_F(BackendTest, ARequestEndsInTimeWhileOfflineAndIsNotCarriedOutLater) {
    Player& player = Guest("device");
    player.port.SetOffline(true);
    const double start = network.Now();
    EXPECT_EQ(Store(player, {{"WINS", 1}}), Status::TimedOut);
    EXPECT_NEAR(network.Now() - start, 15, 0.2);
    EXPECT_TRUE(player.backend.IsLoggedIn());

    // Back online, the timed-out write must not be sent after all: its caller has already been
    // told that it failed.
    player.port.SetOffline(false);
    EXPECT_TRUE(Stored(player).empty());
}

TEST(Database, AFileOfTheFirstVersionGainsTheNewIndexesAndKeepsItsRows) {
    const support::TemporaryFolder folder;
    const auto indexes = [](Database& database) {
        std::string names;
        // Indexes that SQLite makes by itself for keys have no SQL text; leaving them out and
        // sorting the rest makes the names comparable.
        Rows rows = database.Query(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL "
            "ORDER BY name");
        while (rows.Next()) names += rows.Text("name") + " ";
        return names;
    };
    std::string current;
    {
        // Opens a new file, notes its indexes and then takes it back to the first version. The
        // block closes this connection before the file is opened again.
        const auto database = Database::OpenIn(folder.Path());
        current = indexes(*database);
        database->Execute("DROP INDEX throwaway_accounts");
        database->Execute("DROP INDEX requests_by_recipient");
        database->Execute("CREATE INDEX requests_by_recipient ON requests (recipient)");
        database->Execute("DROP INDEX reports_by_filing");
        // Dropped ahead of the column, since SQLite does not drop a column that an index uses.
        database->Execute("DROP INDEX requests_by_sender");
        database->Execute("ALTER TABLE requests DROP COLUMN sender_address");
        database->Execute(
            "INSERT INTO accounts (player_id, device_hash, created, last_login) "
            "VALUES ('P', 'D', 1, 2)");
        // Marks the file as version 1, so that the next opening has upgrades to run.
        database->Execute("PRAGMA user_version = 1");
    }
    const auto database = Database::OpenIn(folder.Path());
    EXPECT_EQ(indexes(*database), current);
    EXPECT_TRUE(database->Query("SELECT * FROM accounts WHERE player_id = 'P'").Next());
    // The name requests_by_recipient is the same before and after, so the list of names cannot
    // show that the index was rebuilt. The plan can: the new one is searched by recipient and
    // sender together.
    Rows plan = database->Query(
        "EXPLAIN QUERY PLAN SELECT 1 FROM requests WHERE recipient = 'R' AND sender = 'S'");
    ASSERT_TRUE(plan.Next());
    EXPECT_THAT(plan.Text("detail"), testing::HasSubstr("recipient=? AND sender=?"));
    // Leaves out sender_address, so it succeeds only if the regained column fills itself in. The 1
    // is the row added.
    EXPECT_EQ(database->Execute("INSERT INTO requests (id, sender, recipient, message, data) "
                                "VALUES ('I', 'S', 'R', '', '')"),
              1);
    EXPECT_TRUE(database->Query("SELECT 1 FROM requests WHERE sender_address = ''").Next());
}

// A folder that others may read, as one made before the server is, and a file left readable.
TEST(Database, TheFileAndTheFilesBesideItAreTheOwnersAloneWhateverTheFolder) {
    namespace fs = std::filesystem;
    const support::TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const fs::path file = fs::path(folder.Path()) / "accounts.db";
    // The two extra files exist while a database in write-ahead mode is in use, so this is called
    // with the connection open and after a write.
    const auto expectPrivate = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path path = file.string() + suffix;
            ASSERT_TRUE(fs::exists(path)) << path;
            EXPECT_EQ(fs::status(path).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write)
                << path;
        }
    };
    {
        const auto database = Database::OpenIn(folder.Path());
        database->Execute(
            "INSERT INTO accounts (player_id, device_hash, created, last_login) "
            "VALUES ('P', 'D', 1, 2)");
        expectPrivate();
        // SQLite gives the files beside the database the permissions of the database file, so the
        // next opening has to narrow this file first or new ones would be readable too.
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    }
    const auto database = Database::OpenIn(folder.Path());
    database->Execute("UPDATE accounts SET last_login = 3");
    expectPrivate();
}

// A write that grows the log far beyond its limit, as a flood of sign-ins does.
TEST(Database, TheWriteAheadLogShrinksBackOnceCheckedPoint) {
    const support::TemporaryFolder folder;
    const auto database = Database::OpenIn(folder.Path());
    const std::string log = folder.Path() + "/accounts.db-wal";
    constexpr std::uintmax_t kMebibyte = 1024 * 1024;
    database->Execute("CREATE TABLE filler (data BLOB)");
    // 160 rows of 64 KiB come to 10 MiB. In one transaction they stay in the log until the commit,
    // so it has to grow past 8 MiB.
    database->Atomically([&] {
        for (int n = 0; n < 160; ++n) {
            database->Execute("INSERT INTO filler VALUES (randomblob(?))", 64 * 1024);
        }
    });
    EXPECT_GT(std::filesystem::file_size(log), 8 * kMebibyte);
    // SQLite starts a checkpointed log over at the next write, so it is this small delete and not
    // the large commit that cuts the file to its limit. The bound below is 4 MiB with 64 KiB to
    // spare.
    database->Execute("DELETE FROM filler WHERE rowid = 1");
    EXPECT_LE(std::filesystem::file_size(log), 4 * kMebibyte + 64 * 1024);
    database->Checkpoint();
    EXPECT_EQ(std::filesystem::file_size(log), 0U);
}

// Works with two allowances small enough to count by hand: an address may sign up twice at once
// and regains one in 60 seconds; all addresses together have three and regain one a second.
class SignUpTest : public ServicesTest {
protected:
    SignUpTest() {
        Configure({.signUpsPerAddress = {.perSecond = 1.0 / 60, .burst = 2},
                   .signUpsOverall = {.perSecond = 1, .burst = 3}});
    }

    std::int64_t Accounts() { return Count("SELECT count(*) AS count FROM accounts"); }
    std::int64_t People() { return Count("SELECT count(*) AS count FROM people"); }
};

TEST_F(SignUpTest, NewAccountsAndPeopleAreCountedForEachAddressAndForAll) {
    const ConnectionId home = host.Connect("10.0.0.1");
    const ConnectionId homeSocial = host.Connect("10.0.0.1");
    const ConnectionId work = host.Connect("10.0.0.2");
    const ConnectionId cafe = host.Connect("10.0.0.3");
    // Both connections share one address and both services one allowance, so an account and a
    // person use up its two. With dana's account from work the overall three are gone, and gala is
    // refused though work has one left.
    EXPECT_EQ(LogIn(home, "ali"), Status::Ok);
    EXPECT_EQ(SignIn(homeSocial, "badr", "Badr"), Status::Ok);
    EXPECT_EQ(LogIn(home, "dana"), Status::Denied);
    EXPECT_EQ(SignIn(homeSocial, "dana", "Dana"), Status::Denied);
    EXPECT_EQ(LogIn(work, "dana"), Status::Ok);
    EXPECT_EQ(LogIn(work, "gala"), Status::Denied);
    // All is spent, but a newcomer that holds nothing is not refused for what others took: its
    // first sign-up passes, its second waits.
    EXPECT_EQ(LogIn(cafe, "eman"), Status::Ok);
    EXPECT_EQ(SignIn(cafe, "eman", "Eman"), Status::Denied);
    // ali, dana and eman have accounts; badr is the one person.
    EXPECT_EQ(Accounts(), 3);
    EXPECT_EQ(People(), 1);

    // Those who have been seen before come back as often as they like.
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(LogIn(cafe, "ali"), Status::Ok);
        EXPECT_EQ(SignIn(cafe, "badr", "Badr " + std::to_string(again)), Status::Ok);
        EXPECT_EQ(SignIn(cafe, "badr", ""), Status::Ok);
    }
    // Opens an account for badr, the fourth one counted below, and passes although this address
    // was refused a moment ago: somebody already known as a person is not charged again.
    EXPECT_EQ(Call(*backend, cafe,
                   protocol::SocialLogin{Answer(*social, cafe, protocol::SignIn{"badr", ""}).token})
                  .status,
              Status::Ok);

    // One second brings back a whole sign-up overall but a sixtieth of one for home. After 60
    // more, home has 61/60, enough for one.
    environment.Advance(1);
    EXPECT_EQ(LogIn(home, "farah"), Status::Denied);
    EXPECT_EQ(LogIn(cafe, "eman"), Status::Ok);
    environment.Advance(60);
    EXPECT_EQ(SignIn(homeSocial, "farah", "Farah"), Status::Ok);
    EXPECT_EQ(Accounts(), 4);
    EXPECT_EQ(People(), 2);
}

// Every /64 of one /48 signs up as often as an address may, beside honest newcomers and a household
// of four behind one address. An IPv4 block is not grouped, so that a busy office is not refused.
TEST_F(ServicesTest, SignUpsAreChargedToTheNetworksOfTheAddressOnceTheyRunShort) {
    Configure({.signUpsPerAddress = {.perSecond = 20 * kPerHour, .burst = 20},
               .signUpsOverall = {.perSecond = 1, .burst = 100}});
    struct Crowd {
        std::string (*address)(int);
        int accepted;  // At most half the overall burst, then the network's share: 20 × 2².
    };
    const Crowd crowds[] = {
        {[](int n) { return "2001:db8:0:" + std::to_string(n) + "::/64"; }, 50 + 80},
    };
    // Counts on through all the calls, so each login below comes from a device not seen before.
    int device = 0;
    const auto signUps = [&](std::string (*address)(int)) {
        int accepted = 0;
        for (int n = 0; n < 30; ++n) {
            const ConnectionId connection = host.Connect(address(n));
            for (int each = 0; each < 20; ++each) {
                accepted += LogIn(connection, "crowd " + std::to_string(++device)) == Status::Ok;
            }
        }
        return accepted;
    };
    for (const Crowd& crowd : crowds) {
        // 600 tries from 30 networks, of which at most 130 may pass.
        EXPECT_LE(signUps(crowd.address), crowd.accepted);
        // An address that has spent nothing must get in even after the crowd has drawn on the
        // overall allowance.
        const ConnectionId household = host.Connect("10.0.0.1");
        for (int each = 0; each < 4; ++each) {
            EXPECT_EQ(LogIn(household, "friend " + std::to_string(++device)), Status::Ok);
        }
        EXPECT_EQ(LogIn(host.Connect("10.2.0.1"), "newcomer " + std::to_string(++device)),
                  Status::Ok);
        environment.Advance(3600);
    }

    // With room to spare overall, a busy network is refused nothing that its addresses may have.
    Configure({.signUpsPerAddress = {.perSecond = 20 * kPerHour, .burst = 20},
               .signUpsOverall = {.perSecond = 1, .burst = 10'000}});
    // 600 sign-ups are well under half of 10,000, so the network's share does not come into play
    // and each address gets its full 20.
    EXPECT_EQ(signUps(crowds[0].address), 30 * 20);
}

TEST_F(ServicesTest, ThrowawayAccountsGoAfterADayWhileOthersStay) {
    // Limits high enough to stay out of the way of the accounts opened here.
    Configure({.signUpsPerAddress = {1e6, 1e6}, .signUpsOverall = {1e6, 1e6}});
    // Asking for a token does not count as use, so this account may go. The next four each have a
    // reason to stay: a written statistic, the first-day script, a social sign-in or an open
    // connection.
    const Device idle = Open("idle");
    Answer(*backend, idle.backend, protocol::IssueRealtimeToken{});
    backend->OnClose(idle.backend);
    const Device played = Open("played");
    Answer(*backend, played.backend, protocol::WriteStatistics{{{"MATCHES", 1}}});
    backend->OnClose(played.backend);
    const Device welcomed = Open("welcomed");
    Answer(*backend, welcomed.backend,
           protocol::RunScript{std::string(protocol::kFirstDayScript), {}});
    backend->OnClose(welcomed.backend);
    const Device member = Open("member", "Member");
    backend->OnClose(member.backend);
    const Device connected = Open("connected");

    // A minute short of the age nobody goes, which leaves six with the account opened after the
    // sweep. Two minutes later idle is a minute past the age while recent is two minutes old, so
    // five remain.
    environment.SkipDate(std::chrono::seconds(BackendService::kThrowawayAge).count() - 60);
    Sweep();
    backend->OnClose(Open("recent").backend);
    EXPECT_EQ(Count("SELECT count(*) AS count FROM accounts"), 6);
    environment.SkipDate(120);
    Sweep();
    EXPECT_EQ(Count("SELECT count(*) AS count FROM accounts"), 5);
    // The token issued to idle goes with its account.
    EXPECT_EQ(Count("SELECT count(*) AS count FROM tokens WHERE purpose = 1"), 0);

    // The device is taken for a new one and gets another player id.
    const Device back = Open("idle");
    EXPECT_NE(back.playerId, idle.playerId);
    for (const Device* kept : {&played, &welcomed, &member, &connected}) {
        EXPECT_EQ(Call(*backend, back.backend, protocol::ReadProfile{kept->playerId}).status,
                  Status::Ok);
    }
}

TEST_F(ServicesTest, ASweepLooksAtAFewAccountsAndGoesOnWhereItStopped) {
    Configure({.signUpsPerAddress = {1e6, 1e6}, .signUpsOverall = {1e6, 1e6}});
    std::vector<Device> inUse;
    // Fills one whole sweep with accounts that must not be deleted, as their connections stay
    // open.
    for (int number = 0; number < BackendService::kAccountsPerSweep; ++number) {
        inUse.push_back(Open("in use " + std::to_string(number)));
    }
    // Makes the unused accounts a second younger, so that the sweep comes to them after those in
    // use.
    environment.SkipDate(1);
    for (int number = 0; number < 50; ++number) {
        backend->OnClose(Open("unused " + std::to_string(number)).backend);
    }
    environment.SkipDate(std::chrono::seconds(BackendService::kThrowawayAge).count());

    const std::int64_t total = BackendService::kAccountsPerSweep + 50;
    // The first sweep spends itself on the accounts in use, the second goes on from there and
    // deletes the 50, and the third finds no more to delete.
    for (const std::int64_t left : {total, total - 50, total - 50}) {
        Sweep();
        EXPECT_EQ(Count("SELECT count(*) AS count FROM accounts"), left);
    }
    for (const Device& device : inUse) backend->OnClose(device.backend);
    // The sweep that comes to the end finds nobody to delete; the next starts again.
    for (const std::int64_t left : {total - 50, std::int64_t{0}}) {
        Sweep();
        EXPECT_EQ(Count("SELECT count(*) AS count FROM accounts"), left);
    }
}

// The lists give each profile just as a profile is read on its own.
TEST_F(ServicesTest, FriendsAndLeaderboardsHoldWholeProfiles) {
    const Device ali = Open("ali", "Ali");
    std::vector<Device> others;
    const std::vector<std::vector<protocol::Statistic>> statistics = {
        {}, {{"XP", 5000}, {"WINS", 3}}, {{"WINS", 3}, {"BALANCE", -20}}, {{"WINS", 7}}};
    for (std::size_t number = 0; number < statistics.size(); ++number) {
        // Spaces the logins out, so that the order of the friends, latest first, is settled.
        environment.SkipDate(10);
        const std::string name = "friend " + std::to_string(number);
        others.push_back(Open(name, name));
        if (!statistics[number].empty()) {
            Answer(*backend, others.back().backend, protocol::WriteStatistics{statistics[number]});
        }
    }
    // Encoded fields are compared, so a difference in any encoded part of a profile counts.
    const auto profileOf = [&](const Device& device) {
        return protocol::EncodeFields(
            Answer(*backend, ali.backend, protocol::ReadProfile{device.playerId}));
    };

    std::vector<std::string> friends;
    for (const protocol::Profile& profile :
         Answer(*backend, ali.backend, protocol::ReadFriends{})) {
        friends.push_back(protocol::EncodeFields(profile));
    }
    std::vector<std::string> recentFirst;
    for (auto other = others.rbegin(); other != others.rend(); ++other) {
        recentFirst.push_back(profileOf(*other));
    }
    EXPECT_EQ(friends, recentFirst);

    const auto board = Answer(*backend, ali.backend, protocol::ReadLeaderboard{"WINS", 10});
    // Those without a WINS statistic are left out: ali and the first friend.
    ASSERT_EQ(board.size(), 3U);
    EXPECT_EQ(board[0].value, 7);
    EXPECT_EQ(protocol::EncodeFields(board[0].profile), profileOf(others[3]));
    // Two friends tie at 3 wins and the lower player id goes first. The ids are not known
    // beforehand, so the test works out which friend that is.
    const bool firstIdFirst = others[1].playerId < others[2].playerId;
    EXPECT_EQ(protocol::EncodeFields(board[1].profile), profileOf(others[firstIdFirst ? 1 : 2]));
    EXPECT_EQ(protocol::EncodeFields(board[2].profile), profileOf(others[firstIdFirst ? 2 : 1]));
}

TEST_F(ServicesTest, EveryCallCostsAtLeastAReadAndFitsTheBudgetOfAnAddress) {
    // What an address can spend at once. A call that cost more could not be paid for, however long
    // the caller waited.
    const double burst = config.requestCostPerAddress.burst;
    for (std::uint8_t type = 1; type < 128; ++type) {
        // One byte for the type and no content, offered to both services whether they know the
        // type or not.
        const std::string message(1, static_cast<char>(type));
        for (const Service* service :
             {static_cast<Service*>(backend.get()), static_cast<Service*>(social.get())}) {
            EXPECT_GE(service->CostOf(message), 1) << int{type};
            EXPECT_LE(service->CostOf(message), burst) << int{type};
        }
    }
    // As many distinct recipients as kMaxFriends. The cost must grow with them and still fit the
    // burst.
    std::vector<std::string> everybody(protocol::kMaxFriends);
    for (std::size_t number = 0; number < everybody.size(); ++number)
        everybody[number] = std::to_string(number);
    const double widest = social->CostOf(
        protocol::Encode(protocol::Call<protocol::SendRequest>{1, {everybody, "Hi", "CARD"}}));
    EXPECT_LE(widest, burst);
    EXPECT_GT(widest, social->CostOf(protocol::Encode(
                          protocol::Call<protocol::SendRequest>{1, {{"1"}, "Hi", "CARD"}})));
}

}  // namespace
}  // namespace server
