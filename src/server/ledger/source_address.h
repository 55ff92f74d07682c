#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// What the budgets count a peer by: its IPv4 address, or the /64 of its IPv6 address, which is
// what one household or one machine usually holds. An IPv4 address carried in IPv6 is itself.
std::string SourceAddress(const boost::asio::ip::address& address);

// The networks that a source address counts for: itself and, for an IPv6 /64, its /56 and its /48,
// which one customer of a provider may hold whole. The narrowest comes first.
std::vector<std::string> NetworksOf(std::string_view source);

}  // namespace server
