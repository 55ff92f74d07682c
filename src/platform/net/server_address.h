#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where a server listens. The same host and port serve WebSocket and HTTP.
struct ServerAddress {
    bool secure = false;
    std::string host;  // In lower case; an IPv6 address without its brackets.
    std::uint16_t port = 0;

    // Reads "ws://HOST[:PORT]" or "wss://HOST[:PORT]".
    static std::optional<ServerAddress> Parse(std::string_view url);

    // The server that an http or https address names. Nothing for any other scheme, and for an
    // address with a user name, blanks or anything else that could disguise its host.
    static std::optional<ServerAddress> OfHttpUrl(std::string_view url);

    // "HOST:PORT"
    std::string Authority() const;

    // Makes an address that starts with "/" an http(s) address on this server; any other is
    // returned as it is. Avatars are stored and exchanged in that form, so they outlast a change
    // of port and work on every player's device.
    std::string Resolve(std::string_view address) const;

    bool operator==(const ServerAddress&) const = default;
};

}  // namespace platform
