/*
 * Reads a process's memory and processor time from the text files under /proc. Each call opens its
 * files afresh and keeps nothing for the next. CpuSeconds adds up what ThreadTimes returns, so it
 * fails wherever that does.
 */
#include "bench/launch/process_meter.h"

#include <fmt/core.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace launch {
namespace {

constexpr double kBytesInKibibyte = 1024;
constexpr double kBytesInMegabyte = 1e6;
constexpr double kNanosecondsInSecond = 1e9;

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
        // Lines whose second word is no number fail the extraction and are passed over. A line
        // "VmRSS: 20480 kB" gives 20480 * 1024 / 1e6 = 20.97152.
        if (words >> name >> kibibytes && name == "VmRSS:") {
            return kibibytes * kBytesInKibibyte / kBytesInMegabyte;
        }
    }
    throw std::runtime_error(fmt::format("process {} tells no resident size", process));
}

// The scheduler counts each thread's time in nanoseconds, where the process's own figures count
// ticks of 10 ms. A thread that ends between two looks takes its time with it.
std::vector<ThreadTime> ThreadTimes(pid_t process) {
    const std::filesystem::path tasks = fmt::format("/proc/{}/task", process);
    std::error_code missing;
    std::vector<ThreadTime> threads;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // check after the loop reports it.
    for (const auto& task : std::filesystem::directory_iterator(tasks, missing)) {
        std::ifstream schedule(task.path() / "schedstat");
        std::ifstream name(task.path() / "comm");
        ThreadTime thread{.id = static_cast<pid_t>(std::stol(task.path().filename().string()))};
        double nanoseconds = 0;
        // A thread may end after it was listed, so one whose files cannot be read is left out and
        // the rest still count.
        if (!(schedule >> nanoseconds) || !std::getline(name, thread.name)) continue;
        thread.seconds = nanoseconds / kNanosecondsInSecond;
        threads.push_back(std::move(thread));
    }
    if (missing || threads.empty())
        throw std::runtime_error(fmt::format("process {} has ended", process));
    return threads;
}

double CpuSeconds(pid_t process) {
    double seconds = 0;
    for (const ThreadTime& thread : ThreadTimes(process)) seconds += thread.seconds;
    return seconds;
}

}  // namespace launch
