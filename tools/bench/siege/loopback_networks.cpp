#include "bench/siege/loopback_networks.h"

#include <fmt/core.h>

#include <fstream>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace siege {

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
    try {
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
