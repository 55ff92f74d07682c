#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>

namespace server {

// What the budgets count a peer by: its IPv4 address, or the /64 of its IPv6 address, which is
// what one household or one machine usually holds. An IPv4 address carried in IPv6 is itself.
std::string SourceAddress(const boost::asio::ip::address& address);

}  // namespace server
