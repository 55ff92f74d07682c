/*
 * Sends requests to the backend and turns the answers into events. The fetches are asynchronous: a
 * callback checks the result and raises the matching event. A failed fetch raises nothing, so a
 * listener cannot tell a failure from a slow answer. The stores, the challenge, the report and the
 * push token go out without a callback, so their outcome is not learned here.
 */
#include "engine/text/utf8.h"
#include "platform/backend/backend_client.h"
#include "services/backend/backend_manager.h"

namespace baloot {
namespace {

using platform::BackendClient;
using platform::Result;
using protocol::Profile;

engine::TimePoint FromServerTime(std::int64_t seconds) {
    return engine::TimePoint(std::chrono::seconds(seconds));
}

// Empty for a time that the profile lacks.
std::string DateText(std::int64_t seconds) {
    // Otherwise 0 would be formatted like a real date, the epoch of the clock.
    if (seconds == 0) return {};
    return engine::FormatLocalTime(FromServerTime(seconds), "%Y-%m-%d %H:%M");
}

}  // namespace

void BackendManager::GetPlayerProfile(const std::string& backendId) {
    // The id is captured by value because the answer can come after the caller's string is gone.
    Use<BackendClient>().FetchProfile(backendId, [this, backendId](const Result<Profile>& profile) {
        if (profile.Ok()) BackendProfileListener(backendId, profile.value);
    });
}

void BackendManager::BackendProfileListener(const std::string& backendId, const Profile& profile) {
    UpdateAvatarUrl(AvatarUrl);
    UpdateDisplayName(UserName);
    onBackendProfileListener.Raise({.backendId = backendId,
                                    .avatarUrl = AvatarUrl,
                                    .displayName = UserName,
                                    .lastLogin = DateText(profile.lastLogin),
                                    .firstLogin = DateText(profile.created),
                                    .city = "Unknown"});
}

void BackendManager::GetPlayerStatistics(const std::string& backendId) {
    // Fetches the whole profile but passes on just its statistics. The overload without an
    // argument raises no event; it loads its answer into PlayerData.
    Use<BackendClient>().FetchProfile(backendId, [this, backendId](const Result<Profile>& profile) {
        if (profile.Ok()) onPlayerStatiticsListener.Raise(backendId, profile.value.statistics);
    });
}

void BackendManager::GetBackendFriends() {
    Use<BackendClient>().FetchFriends([this](const Result<std::vector<Profile>>& friends) {
        if (friends.Ok()) MyBackendFriendsDataListener(friends.value);
    });
}

void BackendManager::MyBackendFriendsDataListener(const std::vector<Profile>& friends) {
    // Stored before the event, so a listener that reads backendFriendsList finds the new list. A
    // failed fetch does not get here and leaves the previous list in place.
    backendFriendsList = friends;
    onMyBackendFriendsDataListener.Raise(friends);
}

void BackendManager::GetLeaderboard(const std::string& statisticName, int maxResultsCount) {
    Use<BackendClient>().FetchLeaderboard(
        statisticName, maxResultsCount,
        [this, statisticName](const Result<std::vector<protocol::LeaderboardEntry>>& entries) {
            // The name travels with the entries, so that listeners can tell the answers apart when
            // several leaderboards have been asked for.
            if (entries.Ok()) onLeaderboardDataListener.Raise(statisticName, entries.value);
        });
}

void BackendManager::GetCurrentTime() {
    Use<BackendClient>().FetchServerTime([this](const Result<std::int64_t>& seconds) {
        if (seconds.Ok()) ServerTimeListener(FromServerTime(seconds.value));
    });
}

void BackendManager::ServerTimeListener(engine::TimePoint time) {
    // Set before the event, so that listeners find the same value in Time. It is the moment of the
    // answer, not a running clock.
    Time = time;
    onServerTimeListener.Raise(time);
}

void BackendManager::ChallengeOtherPlayer(const std::string& playerId, const std::string& roomId) {
    Use<BackendClient>().RunScript(protocol::kChallengeScript,
                                   {{"TargetId", playerId},
                                    {"Message", kChallengeMessage},
                                    {"Title", "Your friend challenged you!"},
                                    {"RoomId", roomId}});
}

void BackendManager::UpdateAvatarUrl(const std::string& url) {
    Use<BackendClient>().StoreAvatarUrl(url);
}

void BackendManager::UpdateDisplayName(const std::string& name) {
    // The limit counts characters, not bytes, so a multi-byte character is not cut in half. The
    // caller's string stays whole and can be longer than the name that is stored.
    Use<BackendClient>().StoreDisplayName(
        engine::FirstCharacters(name, protocol::kMaxDisplayNameCharacters));
}

void BackendManager::ReportPlayer(const std::string& problematicPlayerId,
                                  const std::string& reason) {
    Use<BackendClient>().FileReport(problematicPlayerId, reason);
}

void BackendManager::RegisterForPush(const std::string& pushToken) {
    // A token that arrives before BackendID is set is dropped, not kept, so the caller has to pass
    // it again after the login.
    if (pushToken.empty() || BackendID.empty()) return;
    Use<BackendClient>().RegisterPushToken(pushToken);
}

}  // namespace baloot
