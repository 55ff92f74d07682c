#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace server {

// One thing kept in a box for one player, such as an invitation or a request, and whom it is
// charged to: the account that sent it and the source address that it came from.
struct BoxHolding {
    std::string account;
    std::string address;
};

// Which holding of a full box gives way to the last, the newcomer: the newest holding of the
// biggest holder, among the sending accounts and the addresses' networks (each wider network
// allowed twice as much as the one inside it). Of holders as big, the one that sent last gives way.
// So a holder's only holding never goes to make room for another's only one: the newcomer is then
// itself refused, and one already given survives any number of sends from a few networks.
// `holdings` are oldest first and not empty.
std::size_t GivingWay(std::span<const BoxHolding> holdings);

}  // namespace server
