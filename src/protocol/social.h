#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/calls.h"

// The calls of the social service. Everybody who is signed in to it is a friend of the others.
namespace protocol {

enum class SocialCall : std::uint8_t {
    SignIn = 1,
    SignOut = 2,
    ReadOwnProfile = 3,
    ListFriends = 4,
    SendRequest = 5,
    ListRequests = 6,
    DeleteRequest = 7,
};

struct Person {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

struct SocialSession {
    std::string userId;
    std::string token;  // Logs in to the backend service.
};

// A gift or an invitation, as its recipient sees it.
struct ReceivedRequest {
    std::string id;
    Person from;
    std::string message;
    std::string data;
};

// With a name, signs the device's owner in under it. Without one, takes up an earlier sign-in, or
// answers NotFound when there is none.
struct SignIn {
    static constexpr auto kType = SocialCall::SignIn;
    using Answer = SocialSession;
    std::string deviceId;
    std::string name;
};

struct SignOut {
    static constexpr auto kType = SocialCall::SignOut;
    using Answer = Done;
};

struct ReadOwnProfile {
    static constexpr auto kType = SocialCall::ReadOwnProfile;
    using Answer = Person;
};

struct ListFriends {
    static constexpr auto kType = SocialCall::ListFriends;
    using Answer = std::vector<Person>;
};

struct SendRequest {
    static constexpr auto kType = SocialCall::SendRequest;
    using Answer = Done;
    std::vector<std::string> recipients;
    std::string message;
    std::string data;
};

struct ListRequests {
    static constexpr auto kType = SocialCall::ListRequests;
    using Answer = std::vector<ReceivedRequest>;
};

struct DeleteRequest {
    static constexpr auto kType = SocialCall::DeleteRequest;
    using Answer = Done;
    std::string id;
};

}  // namespace protocol
