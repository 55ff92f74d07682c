#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/result.h"
#include "protocol/backend.h"

namespace platform {

class CallChannel;
class Transport;

using protocol::LeaderboardEntry;
using protocol::Login;
using protocol::Profile;
using protocol::Statistic;

// The client of the game backend. Requests are carried out in order, and each ends in success or
// an error within CallChannel::kTimeLimitSeconds. After a login the client stays connected, and
// reconnects and logs in again by itself.
class BackendClient {
public:
    // The transport must outlive the client.
    explicit BackendClient(Transport& transport);
    ~BackendClient();

    // Call once a frame, with the time since the previous call. Every callback runs in here.
    void Poll(double elapsedSeconds);
    // Seconds from the last Poll until one has something to do without news from the server.
    double SecondsUntilDue() const;

    // Both create the account when there is none. A device has one account, whichever way it logs
    // in, so a guest who signs in to the social network keeps the player id, coins and record.
    void LogInWithDevice(const std::string& deviceId, Callback<Login> done);
    // The token may be gone by the time of a reconnect, which therefore uses the identifier.
    void LogInWithSocialToken(const std::string& token, const std::string& deviceId,
                              Callback<Login> done);
    // True from the first successful login on, also while reconnecting.
    bool IsLoggedIn() const { return loggedIn; }

    // The token that, with the player id, opens the realtime and chat services.
    void FetchRealtimeToken(Callback<std::string> done);
    void FetchTitleData(Callback<TextMap> done);
    // Seconds since 1970, UTC.
    void FetchServerTime(Callback<std::int64_t> done);

    void FetchStatistics(Callback<std::vector<Statistic>> done);
    void StoreStatistics(std::vector<Statistic> statistics, Callback<Done> done = {});
    // The best `count` players, best first. An unknown statistic has an empty leaderboard.
    void FetchLeaderboard(const std::string& statistic, int count,
                          Callback<std::vector<LeaderboardEntry>> done);

    void FetchProfile(const std::string& playerId, Callback<Profile> done);
    void FetchFriends(Callback<std::vector<Profile>> done);
    // At most protocol::kMaxDisplayNameCharacters code points of UTF-8.
    void StoreDisplayName(const std::string& name, Callback<Done> done = {});
    void StoreAvatarUrl(const std::string& url, Callback<Done> done = {});

    // Runs protocol::kFirstDayScript or protocol::kChallengeScript.
    void RunScript(std::string_view name, TextMap parameters, Callback<Done> done = {});
    void FileReport(const std::string& playerId, const std::string& reason,
                    Callback<Done> done = {});
    void RegisterPushToken(const std::string& token, Callback<Done> done = {});

    // Receives what the server pushes to the logged-in account. A challenge has the keys
    // "default" (the message), "title", "roomid", "challenger" and "time".
    void SetPushHandler(std::function<void(const TextMap&)> handler);

private:
    template <typename Request>
    void LogIn(Request request, const std::string& deviceId, Callback<Login> done);

    std::unique_ptr<CallChannel> channel;
    bool loggedIn = false;
};

}  // namespace platform
