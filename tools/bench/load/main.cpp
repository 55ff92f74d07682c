#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>

#include "bench/load/crowd.h"
#include "support/program.h"
#include "support/server_process.h"
#include "support/temporary_folder.h"

namespace {

using load::Clock;
using load::Crowd;

constexpr std::chrono::seconds kSetUpLimit{180};
constexpr int kLongestRunSeconds = 600;
constexpr std::size_t kSpareDescriptors = 64;

struct Plan {
    std::size_t rooms = 4000;
    int seconds = 20;
    Crowd::Options crowd;
    // Passed on to baloot-server, after the listening address and the data folder.
    std::vector<std::string> serverArguments;

    std::size_t Players() const { return rooms * Crowd::kRoomSize; }
    std::size_t Connections() const { return Players() * (crowd.allServices ? 3 : 1); }
};

void ReserveDescriptors(std::size_t count) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    if (limit.rlim_max < count || setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        throw std::runtime_error(
            fmt::format("this needs {} open files, and the limit is {}", count, limit.rlim_max));
    }
}

void Gather(Crowd& crowd, std::size_t rooms) {
    const Clock::time_point giveUp = Clock::now() + kSetUpLimit;
    for (std::size_t room = 0; room < rooms; ++room) {
        if (Clock::now() > giveUp) throw std::runtime_error("the players took too long to join");
        crowd.AddRoom(static_cast<double>(room) / static_cast<double>(rooms));
    }
}

std::size_t ResidentBytes(pid_t process) {
    std::size_t virtualPages = 0;
    std::size_t residentPages = 0;
    std::ifstream(fmt::format("/proc/{}/statm", process)) >> virtualPages >> residentPages;
    return residentPages * static_cast<std::size_t>(getpagesize());
}

void PrintLatencies(std::vector<Clock::duration> latencies) {
    if (latencies.empty()) return;
    std::ranges::sort(latencies);
    const auto percentile = [&](std::size_t percent) {
        const Clock::duration latency = latencies[(latencies.size() - 1) * percent / 100];
        return std::chrono::duration<double, std::milli>(latency).count();
    };
    fmt::print("latency: p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms\n", percentile(50),
               percentile(99), percentile(100));
}

// Answers whether every move reached every member of its room.
bool Run(const Plan& plan) {
    ReserveDescriptors(plan.Connections() + kSpareDescriptors);
    const support::TemporaryFolder data;
    std::vector<std::string> arguments = {"--listen", "127.0.0.1:0", "--data-dir", data.Path()};
    arguments.insert(arguments.end(), plan.serverArguments.begin(), plan.serverArguments.end());
    support::ServerProcess server(std::move(arguments));
    Crowd crowd(server.AwaitAddress().port, plan.crowd);
    Gather(crowd, plan.rooms);
    load::Measurement result = crowd.Measure(std::chrono::seconds(plan.seconds));

    const std::size_t arrived = result.latencies.size();
    const std::size_t expected = result.moves * Crowd::kRoomSize;
    const double kilobytes = static_cast<double>(ResidentBytes(server.Id())) / 1000;
    fmt::print("{} players in {} rooms on {} connections, for {} s\n", plan.Players(), plan.rooms,
               plan.Connections(), plan.seconds);
    fmt::print("moves: {} sent, {} of {} deliveries arrived\n", result.moves, arrived, expected);
    PrintLatencies(std::move(result.latencies));
    fmt::print("server memory: {:.1f} MB resident, {:.1f} KB a player\n", kilobytes / 1000,
               kilobytes / static_cast<double>(plan.Players()));
    return arrived == expected;
}

int Main(int argc, char** argv) {
    Plan plan;
    CLI::App app("Starts baloot-server on loopback and measures how it relays moves under load.");
    app.option_defaults()->always_capture_default();
    app.add_option("--rooms", plan.rooms, "Rooms of four, each making one move a second")
        ->check(CLI::Range(1, 100'000));
    app.add_option("--seconds", plan.seconds, "How long to measure")
        ->check(CLI::Range(1, kLongestRunSeconds));
    app.add_option("--move-bytes", plan.crowd.moveBytes, "The size of a move's payload");
    app.add_flag("--all-services", plan.crowd.allServices,
                 "Keep a backend and a chat connection for each player too, as the app does");
    app.add_option("--server-arg", plan.serverArguments,
                   "An argument for baloot-server, such as a budget to raise; repeat for more")
        ->allow_extra_args(false);
    CLI11_PARSE(app, argc, argv);
    return Run(plan) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    return support::RunTool("baloot-load", Main, argc, argv);
}
