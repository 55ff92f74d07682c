#include "bench/launch/process_meter.h"

#include <fmt/core.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace launch {
namespace {

constexpr double kBytesInKibibyte = 1024;
constexpr double kBytesInMegabyte = 1e6;

std::ifstream Open(pid_t process, const char* file) {
    std::ifstream stream(fmt::format("/proc/{}/{}", process, file));
    if (!stream) throw std::runtime_error(fmt::format("process {} has ended", process));
    return stream;
}

}  // namespace

double ResidentMegabytes(pid_t process) {
    std::ifstream status = Open(process, "status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream words(line);
        std::string name;
        double kibibytes = 0;  // The "kB" of this file.
        if (words >> name >> kibibytes && name == "VmRSS:") {
            return kibibytes * kBytesInKibibyte / kBytesInMegabyte;
        }
    }
    throw std::runtime_error(fmt::format("process {} tells no resident size", process));
}

double CpuSeconds(pid_t process) {
    std::ifstream stat = Open(process, "stat");
    const std::string line{std::istreambuf_iterator<char>(stat), {}};
    // The name, in brackets, may hold spaces. The user time is the 14th field, the system time the
    // 15th, and the state after the name is the 3rd.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long userTicks = 0;
    long systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace launch
