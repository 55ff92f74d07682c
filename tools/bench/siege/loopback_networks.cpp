#include "bench/siege/loopback_networks.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace siege {

bool HasIpv6Loopback() {
    const int descriptor = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    return bound;
}

LoopbackNetworks::LoopbackNetworks(std::uint16_t site, std::size_t count) {
    for (std::size_t subnet = 0; subnet < count; ++subnet) {
        sources.push_back(fmt::format("2001:db8:{:x}:{:x}::1", site, subnet));
    }
    // Left over from a run that was killed.
    ChangeEach("del", true);
    problem = ChangeEach("add", false);
    if (!problem.empty()) ChangeEach("del", true);
}

LoopbackNetworks::~LoopbackNetworks() {
    if (problem.empty()) ChangeEach("del", true);
}

std::string LoopbackNetworks::ChangeEach(const std::string& verb, bool force) const {
    try {
        const support::TemporaryFolder folder;
        const std::string batch = folder.Path() + "/addresses";
        {
            std::ofstream lines(batch);
            // Loopback has no neighbours to ask whether an address is taken.
            for (const std::string& source : sources) {
                lines << "address " << verb << " " << source << "/64 dev lo"
                      << (verb == "add" ? " nodad" : "") << "\n";
            }
        }
        std::vector<std::string> command = {"ip", "-6"};
        if (force) command.emplace_back("-force");
        command.insert(command.end(), {"-batch", batch});
        support::ChildProcess ip(command);
        if (ip.Wait() == 0) return {};
        // Its first complaint says why, such as "Operation not permitted".
        const std::string output = ip.Output();
        return output.empty() ? "ip failed" : output.substr(0, output.find('\n'));
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace siege
