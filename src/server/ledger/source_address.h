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

// NetworksOf and, for an IPv4 address, its /24 too. For what a busy office or a carrier's shared
// address never needs much of at once, such as a bar on a silent room master, so that the next
// address of the same block does not start afresh.
std::vector<std::string> NetworksWithBlockOf(std::string_view source);

}  // namespace server
