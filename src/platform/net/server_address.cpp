/*
 * Reads a server's host, port and security from a ws or http address, and writes them back as an
 * authority or a full address. ParseUrl works from the front of the text with the Consume helpers,
 * which shorten the view they are given. What is left must be nothing, a lone slash or, for http,
 * a printable path.
 */
#include "platform/net/server_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

constexpr std::uint16_t kPlainPort = 80;
constexpr std::uint16_t kSecurePort = 443;
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789.-_";
constexpr std::string_view kIpv6Characters = "abcdef0123456789:.";

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string_view ConsumeRun(std::string_view& text, std::string_view characters) {
    // When every character belongs to the run, the search gives npos and substr takes the whole
    // text.
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

bool ConsumeHost(std::string_view& text, ServerAddress& address) {
    const bool bracketed = ConsumePrefix(text, "[");
    address.host = ConsumeRun(text, bracketed ? kIpv6Characters : kNameCharacters);
    return !address.host.empty() && (!bracketed || ConsumePrefix(text, "]"));
}

bool ConsumePort(std::string_view& text, ServerAddress& address) {
    address.port = address.secure ? kSecurePort : kPlainPort;
    if (!ConsumePrefix(text, ":")) return true;
    const std::string_view digits = ConsumeRun(text, "0123456789");
    // Fails when no digits follow the colon, as in "host:", and for a value beyond 16 bits, such
    // as 70000.
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), address.port);
    return parsed.ec == std::errc{} && address.port != 0;
}

// `scheme` is the plain one; the secure one adds an "s".
std::optional<ServerAddress> ParseUrl(std::string_view url, std::string_view scheme,
                                      bool allowPath) {
    // Only the host and port are taken from the lowered copy, so the caller's path keeps its case.
    std::string lowered(url);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = lowered;

    ServerAddress address;
    if (!ConsumePrefix(rest, scheme)) return std::nullopt;
    address.secure = ConsumePrefix(rest, "s");
    if (!ConsumePrefix(rest, "://") || !ConsumeHost(rest, address) || !ConsumePort(rest, address)) {
        return std::nullopt;
    }
    if (rest.empty() || rest == "/") return address;

    const bool printable =
        std::ranges::all_of(rest, [](unsigned char c) { return std::isgraph(c) != 0; });
    if (allowPath && rest.starts_with('/') && printable) return address;
    return std::nullopt;
}

}  // namespace

std::optional<ServerAddress> ServerAddress::Parse(std::string_view url) {
    return ParseUrl(url, "ws", false);
}

std::optional<ServerAddress> ServerAddress::OfHttpUrl(std::string_view url) {
    return ParseUrl(url, "http", true);
}

std::string ServerAddress::Authority() const {
    // A name cannot hold a colon, so one marks IPv6 and calls for brackets: "::1" with port 80
    // gives "[::1]:80".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string ServerAddress::Resolve(std::string_view address) const {
    if (!address.starts_with('/')) return std::string(address);
    return (secure ? "https://" : "http://") + Authority() + std::string(address);
}

}  // namespace platform
