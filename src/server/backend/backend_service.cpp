#include "server/backend/backend_service.h"

#include "protocol/text_rules.h"
#include "server/backend/serve_call.h"
#include "server/backend/statistic_rules.h"
#include "server/environment.h"
#include "server/store/secrets.h"
#include "server/store/token_store.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::size_t kMaxParameterCharacters = 200;
constexpr std::size_t kMaxReasonCharacters = 500;

const std::string& Parameter(const TextMap& parameters, const std::string& name) {
    const auto found = parameters.find(name);
    Require(found != parameters.end() && IsPlainText(found->second, kMaxParameterCharacters),
            Status::Invalid);
    return found->second;
}

}  // namespace

BackendService::BackendService(ServiceHost& host, Environment& environment, Database& database,
                               TokenStore& tokens, TextMap titleData)
    : host(host),
      environment(environment),
      tokens(tokens),
      accounts(database, environment),
      titleData(std::move(titleData)) {}

template <typename Request>
typename Request::Answer BackendService::Handle(ConnectionId connection, const Request& request) {
    if constexpr (std::is_same_v<typename Request::Answer, Login>) {
        Login login = LogIn(request);
        LogOut(connection);
        host.SignedIn(connection);
        playerByConnection.emplace(connection, login.playerId);
        connectionsByPlayer.emplace(login.playerId, connection);
        return login;
    } else {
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

Login BackendService::LogIn(const DeviceLogin& request) {
    Require(IsDeviceId(request.deviceId), Status::Invalid);
    return accounts.LogIn(SecretHash(request.deviceId));
}

Login BackendService::LogIn(const SocialLogin& request) {
    const auto userId = tokens.OwnerOf(TokenStore::Purpose::Social, request.token);
    if (!userId) throw Refusal(Status::Denied);
    return accounts.LogInPerson(*userId);
}

void BackendService::LogOut(ConnectionId connection) {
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
    if (!statistics) throw Refusal(Status::Invalid);
    accounts.SetStatistics(player, *statistics);
    return {};
}

std::vector<LeaderboardEntry> BackendService::Answer(const PlayerId&,
                                                     const ReadLeaderboard& request) {
    Require(request.count <= kMaxLeaderboardEntries, Status::Invalid);
    return accounts.Leaderboard(request.statistic, request.count);
}

Profile BackendService::Answer(const PlayerId&, const ReadProfile& request) {
    const std::optional<Profile> profile = accounts.FindProfile(request.playerId);
    if (!profile) throw Refusal(Status::NotFound);
    return *profile;
}

std::vector<Profile> BackendService::Answer(const PlayerId& player, const ReadFriends&) {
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
    Require(IsPlainText(request.reason, kMaxReasonCharacters), Status::Invalid);
    Require(accounts.FindProfile(request.playerId).has_value(), Status::NotFound);
    accounts.AddReport(player, request.playerId, request.reason);
    return {};
}

Done BackendService::Answer(const PlayerId& player, const RegisterPushToken& request) {
    Require(!request.token.empty(), Status::Invalid);
    accounts.SetPushToken(player, SecretHash(request.token));
    return {};
}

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
    Require(Push(target, std::move(data)), Status::NotFound);
}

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

}  // namespace server
