#include "bench/siege/crowds.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace siege {

std::optional<double> ResidentMegabytes(pid_t process) {
    std::size_t virtualPages = 0;
    std::size_t residentPages = 0;
    if (!(std::ifstream(fmt::format("/proc/{}/statm", process)) >> virtualPages >> residentPages)) {
        return std::nullopt;
    }
    return static_cast<double>(residentPages * static_cast<std::size_t>(getpagesize())) / 1e6;
}

void KeepMostResident(Swarm& swarm, pid_t process, double& most) {
    swarm.Every(std::chrono::seconds(1), [process, &most] {
        if (const std::optional<double> resident = ResidentMegabytes(process)) {
            most = std::max(most, *resident);
        }
    });
}

std::string Addresses::operator[](std::size_t index) const {
    return support::LoopbackSource(block, static_cast<std::uint32_t>(index % count));
}

}  // namespace siege
