/*
 * Pairs each request with the type byte that announces it and the Answer type in which its reply
 * is decoded. A request travels inside Call, which puts an id before the request's fields, and the
 * Reply with that id carries the encoded Answer. The codec writes fields in declaration order
 * without names, so reordering, adding or removing one changes the format for both sides. A
 * ReadTime call with id 7, having no fields, is just the bytes 10 and 7.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/calls.h"

// The calls of the backend service: accounts, statistics, leaderboards, friends and scripts.
namespace protocol {

// Counted in characters, while the next limit counts bytes. The codec enforces none of these
// limits when it decodes a message.
inline constexpr std::size_t kMaxDisplayNameCharacters = 25;
inline constexpr std::size_t kMaxAvatarUrlBytes = 256;
inline constexpr std::uint32_t kMaxLeaderboardEntries = 100;
inline constexpr std::uint32_t kMaxFriends = 200;

inline constexpr std::string_view kFirstDayScript = "dataOnYourFirstDay";
inline constexpr std::string_view kChallengeScript = "ChallengePlayer";

// These values travel as the first byte of a request, so both sides must agree on them. Zero is
// taken by the keep-alive, and 128 and 129 by the server's own messages.
enum class BackendCall : std::uint8_t {
    DeviceLogin = 1,
    SocialLogin = 2,
    IssueRealtimeToken = 3,
    ReadTitleData = 4,
    ReadStatistics = 5,
    WriteStatistics = 6,
    ReadProfile = 7,
    ReadFriends = 8,
    ReadLeaderboard = 9,
    ReadTime = 10,
    WriteDisplayName = 11,
    WriteAvatarUrl = 12,
    RunScript = 13,
    FileReport = 14,
    RegisterPushToken = 15,
};

struct Statistic {
    std::string name;
    // May be negative: the codec moves the sign to the lowest bit, so -1 travels as 1 and 1 as 2.
    // A number beyond 32 bits makes decoding fail.
    std::int32_t value = 0;
};

// What any signed-in player may know of an account. Times are seconds since 1970, UTC.
struct Profile {
    std::string playerId;
    std::string displayName;
    std::string avatarUrl;
    std::int64_t created = 0;
    std::int64_t lastLogin = 0;
    std::vector<Statistic> statistics;
};

struct LeaderboardEntry {
    std::int32_t value = 0;
    Profile profile;
};

struct Login {
    std::string playerId;
    // Stays true until the first-day script has run, so that a login cut short loses no coins.
    bool newAccount = false;
};

struct DeviceLogin {
    // Being static, this is no field and is not written with the others; Call repeats it so that
    // Encode can find it.
    static constexpr auto kType = BackendCall::DeviceLogin;
    using Answer = Login;
    std::string deviceId;
};

struct SocialLogin {
    static constexpr auto kType = BackendCall::SocialLogin;
    using Answer = Login;
    std::string token;
};

struct IssueRealtimeToken {
    static constexpr auto kType = BackendCall::IssueRealtimeToken;
    using Answer = std::string;
};

struct ReadTitleData {
    static constexpr auto kType = BackendCall::ReadTitleData;
    using Answer = TextMap;
};

struct ReadStatistics {
    static constexpr auto kType = BackendCall::ReadStatistics;
    using Answer = std::vector<Statistic>;
};

struct WriteStatistics {
    static constexpr auto kType = BackendCall::WriteStatistics;
    using Answer = Done;
    std::vector<Statistic> statistics;
};

struct ReadProfile {
    static constexpr auto kType = BackendCall::ReadProfile;
    using Answer = Profile;
    std::string playerId;
};

struct ReadFriends {
    static constexpr auto kType = BackendCall::ReadFriends;
    using Answer = std::vector<Profile>;
};

struct ReadLeaderboard {
    static constexpr auto kType = BackendCall::ReadLeaderboard;
    using Answer = std::vector<LeaderboardEntry>;
    std::string statistic;
    std::uint32_t count = 0;
};

struct ReadTime {
    static constexpr auto kType = BackendCall::ReadTime;
    using Answer = std::int64_t;
};

struct WriteDisplayName {
    static constexpr auto kType = BackendCall::WriteDisplayName;
    using Answer = Done;
    std::string name;
};

struct WriteAvatarUrl {
    static constexpr auto kType = BackendCall::WriteAvatarUrl;
    using Answer = Done;
    std::string url;
};

struct RunScript {
    static constexpr auto kType = BackendCall::RunScript;
    using Answer = Done;
    std::string name;
    // Values are text, so a number must be converted first. Keys are unique and travel in sorted
    // order.
    TextMap parameters;
};

struct FileReport {
    static constexpr auto kType = BackendCall::FileReport;
    using Answer = Done;
    std::string playerId;
    std::string reason;
};

struct RegisterPushToken {
    static constexpr auto kType = BackendCall::RegisterPushToken;
    using Answer = Done;
    std::string token;
};

}  // namespace protocol
