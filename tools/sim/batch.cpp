#include "sim/batch.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace sim {
namespace {

bool Succeeds(const std::function<void(BatchGame&)>& play, BatchGame game) {
    try {
        play(game);
        return true;
    } catch (const std::exception& error) {
        fmt::print("seed {} failed: {}\n", game.Seed(), error.what());
        std::fflush(stdout);
        return false;
    }
}

int ThreadCount(const BatchOptions& options) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return std::min(options.games, options.threads > 0 ? options.threads : cores);
}

}  // namespace

BatchGame::BatchGame(const BatchOptions& options, int number)
    : seed(options.seed + static_cast<std::uint64_t>(number - 1)) {
    if (!options.record.empty()) folder = fmt::format("{}/game-{:04}", options.record, number);
}

void BatchGame::Record(std::span<const std::uint8_t> savedGame) {
    if (!IsRecording()) return;
    if (saves == 0) std::filesystem::create_directories(folder);

    const std::string path = fmt::format("{}/{:06}.sav", folder, ++saves);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(savedGame.data()), std::ssize(savedGame));
    if (!file.flush()) throw std::runtime_error("Cannot write " + path);
}

int RunBatch(const BatchOptions& options, const std::function<void(BatchGame&)>& play) {
    std::atomic<int> started = 0;
    std::atomic<int> failures = 0;
    const auto work = [&] {
        for (int number = ++started; number <= options.games; number = ++started) {
            if (!Succeeds(play, BatchGame(options, number))) ++failures;
        }
    };

    std::vector<std::thread> workers(static_cast<std::size_t>(ThreadCount(options)));
    for (std::thread& worker : workers) worker = std::thread(work);
    for (std::thread& worker : workers) worker.join();

    fmt::print("{} games, {} failures\n", options.games, failures.load());
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace sim
