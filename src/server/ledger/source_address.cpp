/*
 * Turns a peer's address into the text that budgets are keyed by, and that text into the list of
 * networks it belongs to. SourceAddress writes an IPv6 peer with a "/64" ending, and NetworksOf
 * relies on that ending to tell it from IPv4.
 */
#include "server/ledger/source_address.h"

#include <algorithm>

namespace server {
namespace {

namespace ip = boost::asio::ip;

constexpr std::string_view kHalf = "/64";
constexpr int kWiderPrefixes[] = {56, 48};

std::string Prefix(const ip::address_v6& address, int bits) {
    ip::address_v6::bytes_type bytes = address.to_bytes();
    // Clears whole bytes, so bits must be a multiple of 8: for 56 the first 7 bytes stay.
    std::fill(bytes.begin() + bits / 8, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/" + std::to_string(bits);
}

}  // namespace

std::string SourceAddress(const boost::asio::ip::address& address) {
    if (address.is_v4()) return address.to_v4().to_string();
    const ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    return Prefix(v6, 64);
}

std::vector<std::string> NetworksOf(std::string_view source) {
    std::vector<std::string> networks{std::string(source)};
    // An IPv4 address, or text that does not parse below, counts for itself alone.
    if (!source.ends_with(kHalf)) return networks;
    boost::system::error_code error;
    const std::string_view bare = source.substr(0, source.size() - kHalf.size());
    const ip::address_v6 address = ip::make_address_v6(std::string(bare), error);
    if (error) return networks;
    for (const int bits : kWiderPrefixes) networks.push_back(Prefix(address, bits));
    return networks;
}

std::vector<std::string> NetworksWithBlockOf(std::string_view source) {
    std::vector<std::string> networks = NetworksOf(source);
    boost::system::error_code error;
    const ip::address_v4 address = ip::make_address_v4(std::string(source), error);
    // An IPv6 source does not parse as IPv4, so it keeps just the networks found above.
    if (error) return networks;
    ip::address_v4::bytes_type bytes = address.to_bytes();
    // Clearing the last of the four bytes gives all 256 addresses of a block the same key.
    bytes[3] = 0;
    networks.push_back(ip::address_v4(bytes).to_string() + "/24");
    return networks;
}

}  // namespace server
