#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What every service's connection has in common. A message is one binary WebSocket message: a
// type byte, then the fields of that type (see protocol/codec.h and docs/protocol.md).
namespace protocol {

// Each service has a connection of its own, opened at its path, and numbers its types from 1.
inline constexpr std::string_view kBackendPath = "/backend";
inline constexpr std::string_view kSocialPath = "/social";
inline constexpr std::string_view kRealtimePath = "/realtime";
inline constexpr std::string_view kChatPath = "/chat";

// Neither side sends or accepts a longer message.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{128} * 1024;

// Type 0 has no fields. A client sends it when the line is quiet and the server echoes it, so that
// both notice a connection that died without a word. Services and their clients never see it.
inline constexpr std::string_view kKeepAlive{"\0", 1};
inline constexpr std::chrono::seconds kKeepAliveInterval{3};
inline constexpr std::chrono::seconds kClientSilenceLimit{10};
inline constexpr std::chrono::seconds kServerSilenceLimit{12};

// The type of a message, as a value of the service's own enumeration. It may name no enumerator.
template <typename Type>
constexpr Type TypeOf(std::string_view message) {
    return static_cast<Type>(message.empty() ? 0 : static_cast<std::uint8_t>(message.front()));
}

}  // namespace protocol
