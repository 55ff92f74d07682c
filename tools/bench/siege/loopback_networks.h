#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace siege {

// IPv6 addresses that lo holds while a crowd runs: the first address of each of a number of /64s of
// one /48, 2001:db8:SITE::/48, as one customer of a provider may hold. Adding them needs the right
// to change lo's addresses; they are taken off again at the end.
// Whether this host speaks IPv6 on lo at all: a socket can take ::1.
bool HasIpv6Loopback();

class LoopbackNetworks {
public:
    LoopbackNetworks(std::uint16_t site, std::size_t count);
    ~LoopbackNetworks();
    LoopbackNetworks(const LoopbackNetworks&) = delete;
    LoopbackNetworks& operator=(const LoopbackNetworks&) = delete;

    // Empty when lo holds them all, else why it holds none.
    const std::string& Problem() const { return problem; }
    // In the order of their /64s.
    const std::vector<std::string>& Sources() const { return sources; }

private:
    // Runs `ip` with one line for each address; answers its complaint, or nothing.
    std::string ChangeEach(const std::string& verb, bool force) const;

    std::vector<std::string> sources;
    std::string problem;
};

}  // namespace siege
