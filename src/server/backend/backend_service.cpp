/*
 * Serves the backend calls of the app. A message passes through ServeCall to Handle, which either
 * logs the connection in or finds the player logged in on it and passes the request to the
 * matching Answer; a Refusal thrown on the way becomes the status of the reply. Two indexes of the
 * logged-in connections, one by connection and one by player, must change together, which Handle
 * and LogOut see to. OnTick does the upkeep of the stored accounts in small portions.
 */
#include "server/backend/backend_service.h"

#include "protocol/text_rules.h"
#include "server/backend/serve_call.h"
#include "server/backend/statistic_rules.h"
#include "server/environment.h"
#include "server/ledger/network_budget.h"
#include "server/store/database.h"
#include "server/store/secrets.h"
#include "server/store/token_store.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::size_t kMaxParameterCharacters = 200;
constexpr std::size_t kMaxReasonCharacters = 500;

// In plain reads of about 10 us, as tools/bench/leaderboard_bench.cpp measures them on a database
// of 100,000 players, in the time that they hold the thread, waits for the disk included: a login
// that creates an account, a leaderboard of 100, 200 friends. A write of one row takes the
// benchmark 15 to 20 us, but a flood of them from many accounts, as baloot-siege
// --flood-calls=writes sends it, about 80 us each: the weight is the flood's. A report also trims
// what its reporter keeps, and takes as long as baloot-siege's report crowd finds.
constexpr CallCost<BackendCall> kCosts[] = {
    {BackendCall::DeviceLogin, 42},        {BackendCall::SocialLogin, 42},
    {BackendCall::IssueRealtimeToken, 16}, {BackendCall::ReadTitleData, 1},
    {BackendCall::ReadStatistics, 1},      {BackendCall::WriteStatistics, 8},
    {BackendCall::ReadProfile, 2},         {BackendCall::ReadFriends, 300},
    {BackendCall::ReadLeaderboard, 130},   {BackendCall::ReadTime, 1},
    {BackendCall::WriteDisplayName, 8},    {BackendCall::WriteAvatarUrl, 8},
    {BackendCall::RunScript, 12},          {BackendCall::FileReport, 40},
    {BackendCall::RegisterPushToken, 8},
};

// The app names a player's private room so.
constexpr const char* kPrivateRoomSuffix = "_PRIVATE";

// The rooms to which a challenge invites its target: the challenger's private room, and a room of
// a challenge between the two. Nobody invites to another player's room.
bool IsRoomOfChallenge(std::string_view room, const std::string& challenger,
                       const std::string& target) {
    // For challenger A and target B, "A_PRIVATE" and "A_B_7" match, while "B_PRIVATE" and "B_A_7"
    // do not.
    return room == challenger + kPrivateRoomSuffix ||
           room.starts_with(challenger + '_' + target + '_');
}

// The value of a required parameter; one that is missing or is not plain text within the limit
// refuses the whole call. The result refers into `parameters`, which must outlive it.
const std::string& Parameter(const TextMap& parameters, const std::string& name) {
    const auto found = parameters.find(name);
    Require(found != parameters.end() && IsPlainText(found->second, kMaxParameterCharacters),
            Status::Invalid);
    return found->second;
}

}  // namespace

// The title data is copied out of the configuration, which need not outlive the service. The next
// sweep starts at time zero, so the first tick already sweeps.
BackendService::BackendService(ServiceHost& host, Environment& environment, Database& database,
                               TokenStore& tokens, const Config& config, NetworkBudget& signUps,
                               Invite invite)
    : host(host),
      environment(environment),
      database(database),
      tokens(tokens),
      signUps(signUps),
      invite(std::move(invite)),
      accounts(database, environment),
      titleData(config.titleData) {}

double BackendService::CostOf(std::string_view message) const {
    return CostInTable<BackendCall>(kCosts, message);
}

template <typename Request>
typename Request::Answer BackendService::Handle(ConnectionId connection, const Request& request) {
    // Both kinds of login are told apart from the other requests by their answer type, and
    // overloading picks the LogIn that fits.
    if constexpr (std::is_same_v<typename Request::Answer, Login>) {
        // The new login comes first: if it is refused, the exception leaves the connection logged
        // in as before.
        Login login = LogIn(connection, request);
        // The old entry has to go, since emplace would keep it and the two indexes would then name
        // different players.
        LogOut(connection);
        host.SignedIn(connection);
        playerByConnection.emplace(connection, login.playerId);
        connectionsByPlayer.emplace(login.playerId, connection);
        return login;
    } else {
        // The player comes from the connection, not from the request. A connection without a login
        // gets no further than this.
        const auto found = playerByConnection.find(connection);
        Require(found != playerByConnection.end(), Status::NotSignedIn);
        return Answer(found->second, request);
    }
}

void BackendService::OnMessage(ConnectionId connection, std::string_view message) {
    ServeCall<DeviceLogin, SocialLogin, IssueRealtimeToken, ReadTitleData, ReadTime, ReadStatistics,
              WriteStatistics, ReadLeaderboard, ReadProfile, ReadFriends, WriteDisplayName,
              WriteAvatarUrl, RunScript, FileReport, RegisterPushToken>(
        host, connection, message,
        [&](const auto& request) { return Handle(connection, request); });
}

void BackendService::OnClose(ConnectionId connection) {
    LogOut(connection);
}

void BackendService::OnTick() {
    const std::chrono::milliseconds now = host.Now();
    if (now < nextSweep) return;
    // Counted from now and not from the time that was due, so a late tick is not followed by
    // several sweeps in a row.
    nextSweep = now + kSweepInterval;
    signUps.ForgetIdle(now);
    SweepThrowaways();
    accounts.ForgetOldReports(kReportsPerSweep);
    database.Checkpoint();
}

// A known device logs in without touching the sign-up budget. Only an unknown one spends from the
// budget of its network address, and it does so before the account is created, so a refusal leaves
// nothing behind. The accounts are given the hash of the device id, not the id itself.
Login BackendService::LogIn(ConnectionId connection, const DeviceLogin& request) {
    Require(IsDeviceId(request.deviceId), Status::Invalid);
    const SecretHash device(request.deviceId);
    if (std::optional<Login> login = accounts.LogIn(device)) return *login;
    Require(signUps.Spend(host.AddressOf(connection), 1, host.Now()), Status::Denied);
    return accounts.SignUp(device);
}

// The person's sign-in paid for the account.
Login BackendService::LogIn(ConnectionId, const SocialLogin& request) {
    // SocialService issues these tokens when a person signs in, under the same purpose. A token
    // without an owner is denied.
    const auto userId = tokens.OwnerOf(TokenStore::Purpose::Social, request.token);
    if (!userId) throw Refusal(Status::Denied);
    return accounts.LogInPerson(*userId);
}

void BackendService::LogOut(ConnectionId connection) {
    // A connection that never logged in yields an empty node, so closing it changes nothing here.
    // Otherwise the extracted entry still holds the player's id, which the other index needs to
    // find its pair.
    if (const auto entry = playerByConnection.extract(connection)) {
        connectionsByPlayer.erase({entry.mapped(), connection});
    }
}

std::string BackendService::Answer(const PlayerId& player, const IssueRealtimeToken&) {
    return tokens.Issue(TokenStore::Purpose::Realtime, player);
}

TextMap BackendService::Answer(const PlayerId&, const ReadTitleData&) {
    return titleData;
}

std::int64_t BackendService::Answer(const PlayerId&, const ReadTime&) {
    return environment.UnixTime();
}

std::vector<Statistic> BackendService::Answer(const PlayerId& player, const ReadStatistics&) {
    return accounts.Statistics(player);
}

Done BackendService::Answer(const PlayerId& player, const WriteStatistics& request) {
    const auto statistics = StatisticsToStore(request.statistics);
    // One bad statistic refuses the whole request before anything is stored.
    if (!statistics) throw Refusal(Status::Invalid);
    accounts.SetStatistics(player, *statistics);
    return {};
}

std::vector<LeaderboardEntry> BackendService::Answer(const PlayerId&,
                                                     const ReadLeaderboard& request) {
    // A count above the limit is refused, not cut down to it.
    Require(request.count <= kMaxLeaderboardEntries, Status::Invalid);
    return accounts.Leaderboard(request.statistic, request.count);
}

Profile BackendService::Answer(const PlayerId&, const ReadProfile& request) {
    const std::optional<Profile> profile = accounts.FindProfile(request.playerId);
    if (!profile) throw Refusal(Status::NotFound);
    return *profile;
}

std::vector<Profile> BackendService::Answer(const PlayerId& player, const ReadFriends&) {
    // Friends are all the other social players; someone who is not social has none, which is an
    // empty list and no error.
    if (!accounts.IsSocial(player)) return {};
    return accounts.OtherSocialPlayers(player);
}

Done BackendService::Answer(const PlayerId& player, const WriteDisplayName& request) {
    Require(IsDisplayName(request.name), Status::Invalid);
    accounts.SetDisplayName(player, request.name);
    return {};
}

Done BackendService::Answer(const PlayerId& player, const WriteAvatarUrl& request) {
    Require(IsAvatarUrl(request.url), Status::Invalid);
    accounts.SetAvatarUrl(player, request.url);
    return {};
}

Done BackendService::Answer(const PlayerId& player, const RunScript& request) {
    // The scripts are built in: the name picks one of two fixed actions, and only the challenge
    // reads the parameters.
    if (request.name == kFirstDayScript) {
        accounts.Welcome(player, FirstDayStatistics(titleData));
    } else if (request.name == kChallengeScript) {
        Challenge(player, request.parameters);
    } else {
        throw Refusal(Status::NotFound);
    }
    return {};
}

Done BackendService::Answer(const PlayerId& player, const FileReport& request) {
    // The reason is checked before the database is asked for the reported player.
    Require(IsPlainText(request.reason, kMaxReasonCharacters), Status::Invalid);
    Require(accounts.FindProfile(request.playerId).has_value(), Status::NotFound);
    accounts.AddReport(player, request.playerId, request.reason);
    return {};
}

Done BackendService::Answer(const PlayerId& player, const RegisterPushToken& request) {
    Require(!request.token.empty(), Status::Invalid);
    // Only a hash of the token is handed on, so the accounts can recognise a token but not give it
    // back.
    accounts.SetPushToken(player, SecretHash(request.token));
    return {};
}

// Sends a challenge to a friend and opens the room to them. All parameters are read before the
// friendship is checked, so a missing one is Invalid even between strangers. Challenging oneself
// is denied.
void BackendService::Challenge(const PlayerId& challenger, const TextMap& parameters) {
    const PlayerId& target = Parameter(parameters, "TargetId");
    TextMap data;
    data["default"] = Parameter(parameters, "Message");
    data["title"] = Parameter(parameters, "Title");
    data["roomid"] = Parameter(parameters, "RoomId");
    data["challenger"] = challenger;
    data["time"] = std::to_string(environment.UnixTime());

    const bool friends =
        target != challenger && accounts.IsSocial(challenger) && accounts.IsSocial(target);
    Require(friends, Status::Denied);
    // Copied, since the next step moves `data` away. `target` stays valid because it refers to
    // `parameters`.
    const std::string room = data["roomid"];
    // Delivery comes before the invitation, so a target without an open connection is not invited.
    Require(Push(target, std::move(data)), Status::NotFound);
    // A message that names some other room is still delivered, but no invitation goes with it.
    if (IsRoomOfChallenge(room, challenger, target)) {
        invite(room, target, {challenger, AddressOf(challenger)});
    }
}

// Where one of the player's open connections comes from; it is logged in on at least one. One that
// has just been closed may not have been logged out yet.
std::string_view BackendService::AddressOf(const PlayerId& player) const {
    // The set is ordered by player and then by connection, so a player's connections lie side by
    // side. The search starts at the lowest id and ends at the first entry of someone else.
    for (auto entry = connectionsByPlayer.lower_bound({player, 0});
         entry != connectionsByPlayer.end() && entry->first == player; ++entry) {
        if (const std::string_view address = host.AddressOf(entry->second); !address.empty()) {
            return address;
        }
    }
    return {};
}

// The message is encoded once and goes to every connection of the player. True means that it was
// sent to at least one, not that the app has read it.
bool BackendService::Push(const PlayerId& player, TextMap data) {
    const std::string message = Encode(protocol::Push{std::move(data)});
    bool delivered = false;
    for (auto entry = connectionsByPlayer.lower_bound({player, 0});
         entry != connectionsByPlayer.end() && entry->first == player; ++entry) {
        host.Send(entry->second, message);
        delivered = true;
    }
    return delivered;
}

void BackendService::SweepThrowaways() {
    // At Unix time 1,000,000 the limit is 913,600, a day of 86,400 seconds earlier.
    const std::int64_t unusedSince = environment.UnixTime() - kThrowawayAge.count();
    // A player may stay connected for longer than a day after logging in, so the age alone does
    // not show that an account is abandoned.
    const auto inUse = [this](const PlayerId& player) {
        const auto found = connectionsByPlayer.lower_bound({player, 0});
        return found != connectionsByPlayer.end() && found->first == player;
    };
    // Each sweep goes on where the last one stopped. When no position comes back, the next sweep
    // starts from the beginning again.
    sweptUpTo = accounts.DeleteThrowaways(unusedSince, sweptUpTo, kAccountsPerSweep, inUse)
                    .value_or(AccountStore::SweepPosition{});
}

}  // namespace server
