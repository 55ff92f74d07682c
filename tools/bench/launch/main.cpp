#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/launch/process_meter.h"
#include "bench/launch/screen_points.h"
#include "support/child_process.h"
#include "support/program.h"
#include "support/temporary_folder.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using launch::Pixel;
using support::ChildProcess;
using Clock = std::chrono::steady_clock;

// Long enough for a screen's entry and for the deal's first cards.
constexpr auto kSettlingTime = 3s;
constexpr auto kIdleTime = 10s;
// A player who leaves the game open on a screen where nothing moves. The network's keep-alives
// come every few seconds, so this holds several of them.
constexpr auto kStillTime = 20s;
constexpr auto kDealingTime = 5s;
// Then the bidding has begun, and a seat's turn timer drains. The user's own runs out, and its
// spinner turns, only later than this.
constexpr auto kTimerTime = 5s;

struct Setup {
    engine::PixelSize window{540, 960};
    int runs = 3;
};

struct Launch {
    double emptyFirstFrame = 0;
    double emptyMegabytes = 0;
    double gameFirstFrame = 0;
    double homeScreen = 0;
    double homeMegabytes = 0;
    // The home screen's rays keep turning; nothing moves on the leaderboard.
    double homeCorePercent = 0;
    // The settings pop-up over the home, whose rays turn beneath it.
    double settingsCorePercent = 0;
    double leaderboardCorePercent = 0;
    // The leaderboard again, for longer, and what each thread spent of it.
    double stillCorePercent = 0;
    std::string stillThreads;
    double tableMegabytes = 0;
    double tableCorePercent = 0;
};

std::string Beside(const std::string& program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A program on the virtual display that prints when it has drawn what it is asked about.
class Program {
public:
    Program(const support::VirtualDisplay& display, std::vector<std::string> command)
        : start(Clock::now()), process(WithDisplay(display, std::move(command))) {}

    bool HasDrawn(const std::string& milestone) const {
        return process.Output().find(milestone + " drawn at ") != std::string::npos;
    }

    // Milliseconds from the start of the program. Throws when it never comes.
    double AwaitDrawn(const std::string& milestone) const {
        const double at = std::stod(process.AwaitLine(milestone + " drawn at "));
        return at - Milliseconds(start.time_since_epoch());
    }

    pid_t Id() const { return process.Id(); }
    // Asks it to end, as the desktop would, so that the game saves.
    void End() { process.Stop(SIGTERM); }

private:
    static std::vector<std::string> WithDisplay(const support::VirtualDisplay& display,
                                                std::vector<std::string> command) {
        command.insert(command.begin(), {"env", display.Variable()});
        return command;
    }

    Clock::time_point start;
    ChildProcess process;
};

class Bench {
public:
    explicit Bench(const Setup& setup)
        : setup(setup), display(setup.window.width, setup.window.height), points(setup.window) {}

    // A first run, and one more so that the driver's shaders are cached.
    void MakeReturningGuest() {
        Program first = Game();
        first.AwaitDrawn("first frame");
        const bool signedIn = support::Eventually([&] {
            if (!first.HasDrawn("home screen")) Click(points.english);
            std::this_thread::sleep_for(200ms);
            if (!first.HasDrawn("home screen")) Click(points.guestLogin);
            std::this_thread::sleep_for(500ms);
            return first.HasDrawn("home screen");
        });
        if (!signedIn) throw std::runtime_error("the guest did not reach the home screen");
        first.End();
        Program second = Game();
        second.AwaitDrawn("home screen");
        std::this_thread::sleep_for(kSettlingTime);
        second.End();
    }

    Launch Measure() {
        Launch launch;
        MeasureEmptyWindow(launch);
        MeasureGame(launch);
        return launch;
    }

private:
    void MeasureEmptyWindow(Launch& launch) const {
        Program empty(display,
                      {Beside("baloot-empty-window"), "--width", std::to_string(setup.window.width),
                       "--height", std::to_string(setup.window.height)});
        launch.emptyFirstFrame = empty.AwaitDrawn("first frame");
        std::this_thread::sleep_for(kSettlingTime);
        launch.emptyMegabytes = launch::ResidentMegabytes(empty.Id());
        empty.End();
    }

    void MeasureGame(Launch& launch) const {
        Program game = Game();
        launch.gameFirstFrame = game.AwaitDrawn("first frame");
        launch.homeScreen = game.AwaitDrawn("home screen");
        std::this_thread::sleep_for(kSettlingTime);
        launch.homeMegabytes = launch::ResidentMegabytes(game.Id());
        launch.homeCorePercent = CorePercent(game, kIdleTime);

        ClickUntilDrawn(game, points.settings, "settings");
        std::this_thread::sleep_for(kSettlingTime);
        launch.settingsCorePercent = CorePercent(game, kIdleTime);
        PressBack();
        std::this_thread::sleep_for(kSettlingTime);

        ClickUntilDrawn(game, points.leaderboard, "leaderboard");
        std::this_thread::sleep_for(kSettlingTime);
        launch.leaderboardCorePercent = CorePercent(game, kIdleTime);
        MeasureStill(game, launch);
        PressBack();
        std::this_thread::sleep_for(kSettlingTime);

        ClickUntilDrawn(game, points.training, "table");
        std::this_thread::sleep_for(kDealingTime);
        launch.tableMegabytes = launch::ResidentMegabytes(game.Id());
        launch.tableCorePercent = CorePercent(game, kTimerTime);
        game.End();
    }

    Program Game() const {
        return {display,
                {Beside("baloot"), "--milestones", "--data-dir", data.Path(), "--size",
                 fmt::format("{}x{}", setup.window.width, setup.window.height)}};
    }

    // A click that comes before its screen is up is lost, so it is repeated.
    void ClickUntilDrawn(const Program& game, Pixel pixel, const std::string& milestone) const {
        const bool drawn = support::Eventually([&] {
            Click(pixel);
            std::this_thread::sleep_for(500ms);
            return game.HasDrawn(milestone);
        });
        if (!drawn) throw std::runtime_error("the " + milestone + " did not open");
    }

    void PressBack() const {
        ChildProcess({"env", display.Variable(), "xdotool", "key", "Escape"}).Wait();
    }

    void Click(Pixel pixel) const {
        ChildProcess({"env", display.Variable(), "xdotool", "mousemove", std::to_string(pixel.x),
                      std::to_string(pixel.y), "click", "1"})
            .Wait();
    }

    static void MeasureStill(const Program& game, Launch& launch) {
        const std::vector<launch::ThreadTime> before = launch::ThreadTimes(game.Id());
        std::this_thread::sleep_for(kStillTime);
        const std::vector<launch::ThreadTime> after = launch::ThreadTimes(game.Id());
        const double seconds = std::chrono::duration<double>(kStillTime).count();
        std::vector<std::pair<double, std::string>> shares;
        for (const launch::ThreadTime& thread : after) {
            const auto earlier = std::ranges::find(before, thread.id, &launch::ThreadTime::id);
            const double used = thread.seconds - (earlier == before.end() ? 0 : earlier->seconds);
            launch.stillCorePercent += 100 * used / seconds;
            if (used <= 0) continue;
            const bool main = thread.id == game.Id();
            shares.emplace_back(100 * used / seconds, thread.name + (main ? " (main)" : ""));
        }
        std::ranges::sort(shares, std::greater<>());
        for (const auto& [percent, name] : shares) {
            if (!launch.stillThreads.empty()) launch.stillThreads += ", ";
            launch.stillThreads += fmt::format("{} {:.3f} %", name, percent);
        }
    }

    static double CorePercent(const Program& program, Clock::duration time) {
        const double before = launch::CpuSeconds(program.Id());
        std::this_thread::sleep_for(time);
        const double used = launch::CpuSeconds(program.Id()) - before;
        return 100 * used / std::chrono::duration<double>(time).count();
    }

    Setup setup;
    support::TemporaryFolder data;
    support::VirtualDisplay display;
    launch::ScreenPoints points;
};

// The median of each figure over the runs. The threads are those of the median still screen.
Launch Median(std::vector<Launch> runs) {
    std::ranges::sort(runs, {}, &Launch::stillCorePercent);
    Launch median{.stillThreads = runs[runs.size() / 2].stillThreads};
    for (double Launch::*figure :
         {&Launch::emptyFirstFrame, &Launch::emptyMegabytes, &Launch::gameFirstFrame,
          &Launch::homeScreen, &Launch::homeMegabytes, &Launch::homeCorePercent,
          &Launch::settingsCorePercent, &Launch::leaderboardCorePercent, &Launch::stillCorePercent,
          &Launch::tableMegabytes, &Launch::tableCorePercent}) {
        std::ranges::sort(runs, {}, figure);
        median.*figure = runs[runs.size() / 2].*figure;
    }
    return median;
}

void Print(const Launch& launch, int runs) {
    fmt::print("medians of {} launches of a returning guest\n", runs);
    fmt::print("empty window first frame: {:.1f} ms\n", launch.emptyFirstFrame);
    fmt::print("game first frame: {:.1f} ms\n", launch.gameFirstFrame);
    fmt::print("home screen: {:.1f} ms\n", launch.homeScreen);
    fmt::print("idle at home: {:.2f} % of a core\n", launch.homeCorePercent);
    fmt::print("settings over the home: {:.2f} % of a core\n", launch.settingsCorePercent);
    fmt::print("idle at the leaderboard: {:.2f} % of a core\n", launch.leaderboardCorePercent);
    fmt::print("still screen: {:.3f} % of a core\n", launch.stillCorePercent);
    fmt::print("still screen by thread: {}\n", launch.stillThreads);
    fmt::print("at the table while a turn timer runs: {:.2f} % of a core\n",
               launch.tableCorePercent);
    fmt::print("empty window memory: {:.1f} MB\n", launch.emptyMegabytes);
    fmt::print("memory at home: {:.1f} MB\n", launch.homeMegabytes);
    fmt::print("memory at the table: {:.1f} MB\n", launch.tableMegabytes);
}

int Main(int argc, char** argv) {
    Setup setup;
    CLI::App app(
        "Starts the game on a virtual display, as a returning guest with its own server, and "
        "measures its start and its memory against an empty window's.");
    app.option_defaults()->always_capture_default();
    app.add_option("--runs", setup.runs, "Launches to measure")->check(CLI::Range(1, 20));
    app.add_option("--width", setup.window.width, "The window's width in pixels")
        ->check(CLI::Range(180, 4096));
    app.add_option("--height", setup.window.height, "The window's height in pixels")
        ->check(CLI::Range(320, 4096));
    CLI11_PARSE(app, argc, argv);

    Bench bench(setup);
    bench.MakeReturningGuest();
    std::vector<Launch> runs;
    runs.reserve(static_cast<std::size_t>(setup.runs));
    for (int run = 0; run < setup.runs; ++run) runs.push_back(bench.Measure());
    Print(Median(std::move(runs)), setup.runs);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    return support::RunTool("baloot-launch", Main, argc, argv);
}
