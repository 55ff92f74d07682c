#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The backend and social services speak in calls: each request is answered by exactly one reply
// with the same id, in the order of the requests.
namespace protocol {

using TextMap = std::map<std::string, std::string>;

enum class Status : std::uint8_t {
    Ok = 0,
    Invalid = 1,      // A field breaks its rule.
    NotSignedIn = 2,  // The call needs a login on this connection.
    Denied = 3,       // The credential is wrong, or the account may not do this.
    NotFound = 4,
    ServerFault = 5,

    // Clients report these by themselves; they never travel.
    Unreachable = 100,
    TimedOut = 101,
    Cancelled = 102,
};

// A short English phrase for logs.
std::string_view Describe(Status status);

// The type of what the server sends. Requests take their types from the service's enumeration.
enum class ServerMessageType : std::uint8_t { Reply = 128, Push = 129 };

// The answer of a request that has nothing to tell.
struct Done {};

template <typename Request>
struct Call {
    static constexpr auto kType = Request::kType;
    std::uint32_t id = 0;
    Request request;
};

struct Reply {
    static constexpr auto kType = ServerMessageType::Reply;
    std::uint32_t id = 0;
    Status status = Status::Ok;
    std::string answer;  // The fields of the request's `Answer` when the status is Ok.
};

// Sent unasked to the running apps of an account.
struct Push {
    static constexpr auto kType = ServerMessageType::Push;
    TextMap data;
};

}  // namespace protocol
