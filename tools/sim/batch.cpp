#include "sim/batch.h"

#include <fmt/core.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

// Present only in a build with sanitizers. The address sanitizer calls the callback before it ends
// the process; the undefined-behaviour sanitizer is told to abort instead, so that a crash names
// its seed either way.
// The sanitizers look these up by their reserved names.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}

namespace sim {
namespace {

// The game that this thread plays, for a crash to name.
thread_local bool isPlaying = false;
thread_local std::uint64_t seedInPlay = 0;

// Runs where the process is dying, so it only writes.
void NameTheSeedInPlay() {
    char line[64] = "seed ";
    const char* const ending = " failed: the process crashed\n";
    char digits[24];
    int count = 0;
    for (std::uint64_t rest = seedInPlay; count == 0 || rest > 0; rest /= 10) {
        digits[count++] = static_cast<char>('0' + rest % 10);
    }
    std::size_t length = 5;
    while (count > 0) line[length++] = digits[--count];
    for (const char* next = ending; *next != '\0'; ++next) line[length++] = *next;
    if (isPlaying && write(STDOUT_FILENO, line, length) < 0) return;
}

void NameTheSeedAndAbort(int signal) {
    NameTheSeedInPlay();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A failed assertion and the sanitizers end the process; they still tell which game did it.
void NameTheSeedOnCrashes() {
    std::signal(SIGABRT, NameTheSeedAndAbort);
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(NameTheSeedInPlay);
}

bool Succeeds(const std::function<void(BatchGame&)>& play, BatchGame game) {
    seedInPlay = game.Seed();
    isPlaying = true;
    try {
        play(game);
        isPlaying = false;
        return true;
    } catch (const std::exception& error) {
        isPlaying = false;
        fmt::print("seed {} failed: {}\n", game.Seed(), error.what());
        std::fflush(stdout);
        return false;
    }
}

// A long run says how far it has come on the error stream, which leaves the output to the seeds
// that fail and the summary.
constexpr int kGamesBetweenProgressLines = 1000;

void ReportProgress(int finished, int games, int failures) {
    if (finished % kGamesBetweenProgressLines != 0 || finished == games) return;
    fmt::print(stderr, "{} of {} games played, {} failures\n", finished, games, failures);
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
    NameTheSeedOnCrashes();
    std::atomic<int> started = 0;
    std::atomic<int> finished = 0;
    std::atomic<int> failures = 0;
    const auto work = [&] {
        for (int number = ++started; number <= options.games; number = ++started) {
            if (!Succeeds(play, BatchGame(options, number))) ++failures;
            ReportProgress(++finished, options.games, failures);
        }
    };

    std::vector<std::thread> workers(static_cast<std::size_t>(ThreadCount(options)));
    for (std::thread& worker : workers) worker = std::thread(work);
    for (std::thread& worker : workers) worker.join();

    fmt::print("{} games, {} failures\n", options.games, failures.load());
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace sim
