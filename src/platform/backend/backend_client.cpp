/*
 * Turns each operation of the game backend into a protocol request and hands it to one
 * CallChannel, which queues it, sends it and passes the answer to the caller's callback. Poll has
 * to be called regularly, since time limits and reconnecting depend on it. Both ways to log in
 * share LogIn, which on success also gives the channel a session to restore. From then on, calls
 * can wait for a new connection instead of failing with the old one.
 */
#include "platform/backend/backend_client.h"

#include <utility>

#include "platform/net/call_channel.h"

namespace platform {

BackendClient::BackendClient(Transport& transport)
    : channel(std::make_unique<CallChannel>(transport, protocol::kBackendPath)) {}

// Defined here because destroying the unique_ptr needs the complete CallChannel, which the header
// only declares.
BackendClient::~BackendClient() = default;

void BackendClient::Poll(double elapsedSeconds) {
    channel->Poll(elapsedSeconds);
}

double BackendClient::SecondsUntilDue() const {
    return channel->SecondsUntilDue();
}

// A failed login changes nothing here: loggedIn and an earlier session stay as they were. The
// callback may hold this, because the client owns the channel that keeps it.
template <typename Request>
void BackendClient::LogIn(Request request, const std::string& deviceId, Callback<Login> done) {
    channel->Call(std::move(request),
                  [this, deviceId, done = std::move(done)](const Result<Login>& login) {
                      if (login.Ok()) {
                          loggedIn = true;
                          // The session is in place before done runs, so calls made from done can
                          // already wait for a reconnect.
                          channel->KeepSession(protocol::DeviceLogin{deviceId});
                      }
                      if (done) done(login);
                  });
}

void BackendClient::LogInWithDevice(const std::string& deviceId, Callback<Login> done) {
    LogIn(protocol::DeviceLogin{deviceId}, deviceId, std::move(done));
}

void BackendClient::LogInWithSocialToken(const std::string& token, const std::string& deviceId,
                                         Callback<Login> done) {
    LogIn(protocol::SocialLogin{token}, deviceId, std::move(done));
}

void BackendClient::FetchRealtimeToken(Callback<std::string> done) {
    channel->Call(protocol::IssueRealtimeToken{}, std::move(done));
}

void BackendClient::FetchTitleData(Callback<TextMap> done) {
    channel->Call(protocol::ReadTitleData{}, std::move(done));
}

void BackendClient::FetchServerTime(Callback<std::int64_t> done) {
    channel->Call(protocol::ReadTime{}, std::move(done));
}

void BackendClient::FetchStatistics(Callback<std::vector<Statistic>> done) {
    channel->Call(protocol::ReadStatistics{}, std::move(done));
}

void BackendClient::StoreStatistics(std::vector<Statistic> statistics, Callback<Done> done) {
    channel->Call(protocol::WriteStatistics{std::move(statistics)}, std::move(done));
}

void BackendClient::FetchLeaderboard(const std::string& statistic, int count,
                                     Callback<std::vector<LeaderboardEntry>> done) {
    // The count must not be negative, as this cast would turn -1 into 4294967295.
    channel->Call(protocol::ReadLeaderboard{statistic, static_cast<std::uint32_t>(count)},
                  std::move(done));
}

void BackendClient::FetchProfile(const std::string& playerId, Callback<Profile> done) {
    channel->Call(protocol::ReadProfile{playerId}, std::move(done));
}

void BackendClient::FetchFriends(Callback<std::vector<Profile>> done) {
    channel->Call(protocol::ReadFriends{}, std::move(done));
}

void BackendClient::StoreDisplayName(const std::string& name, Callback<Done> done) {
    channel->Call(protocol::WriteDisplayName{name}, std::move(done));
}

void BackendClient::StoreAvatarUrl(const std::string& url, Callback<Done> done) {
    channel->Call(protocol::WriteAvatarUrl{url}, std::move(done));
}

void BackendClient::RunScript(std::string_view name, TextMap parameters, Callback<Done> done) {
    // The first-day script acts once however often it runs; a challenge would show twice.
    const auto repeat =
        name == protocol::kFirstDayScript ? CallChannel::Repeat::Safe : CallChannel::Repeat::Never;
    // With Repeat::Never, a call that was already sent when the connection breaks fails as
    // Unreachable. With Repeat::Safe, which the other requests get by default, it is sent again on
    // the next connection if there is a session.
    channel->Call(protocol::RunScript{std::string(name), std::move(parameters)}, std::move(done),
                  repeat);
}

void BackendClient::FileReport(const std::string& playerId, const std::string& reason,
                               Callback<Done> done) {
    channel->Call(protocol::FileReport{playerId, reason}, std::move(done));
}

void BackendClient::RegisterPushToken(const std::string& token, Callback<Done> done) {
    channel->Call(protocol::RegisterPushToken{token}, std::move(done));
}

void BackendClient::SetPushHandler(std::function<void(const TextMap&)> handler) {
    channel->SetPushHandler(std::move(handler));
}

}  // namespace platform
