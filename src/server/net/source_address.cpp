/*
 * Turns a peer's address into the text under which it is counted.
 */
#include "server/net/source_address.h"

#include <algorithm>

namespace server {

std::string SourceAddress(const boost::asio::ip::address& address) {
    namespace ip = boost::asio::ip;
    if (address.is_v4()) return address.to_v4().to_string();
    const ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped()) return ip::make_address_v4(ip::v4_mapped, v6).to_string();

    ip::address_v6::bytes_type bytes = v6.to_bytes();
    // Clears the last 8 of the 16 bytes, so that all hosts of one /64 give the same text.
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace server
