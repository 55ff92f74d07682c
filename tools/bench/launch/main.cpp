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

#include "bench/launch/desktop.h"
#include "bench/launch/process_meter.h"
#include "bench/launch/screen_points.h"
#include "engine/ui/bitmap.h"
#include "support/child_process.h"
#include "support/program.h"
#include "support/temporary_folder.h"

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
// The table waits for the user: from when the user's own turn timer starts, its bid panel comes in,
// and then only the bar drains. The timer runs out, and its spinner turns, only later than both.
constexpr auto kOwnTurnEntrance = 2s;
constexpr auto kTimerTime = 5s;

struct Setup {
    engine::PixelSize window{540, 960};
    int runs = 3;
    int waylandRuns = 3;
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

// The same screens with the game's window on Wayland.
struct WaylandLaunch {
    double homeCorePercent = 0;
    double settingsCorePercent = 0;
    double stillCorePercent = 0;
};

std::string Beside(const std::string& program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A program on a desktop that prints when it has drawn what it is asked about.
class Program {
public:
    Program(const launch::Desktop& desktop, std::vector<std::string> command)
        : start(Clock::now()), process(OnDesktop(desktop, std::move(command))) {}

    bool HasDrawn(const std::string& milestone) const {
        return process.Output().find(milestone + " drawn at ") != std::string::npos;
    }

    // Milliseconds from the start of the program. Throws when it never comes.
    double AwaitDrawn(const std::string& milestone) const {
        const double at = std::stod(process.AwaitLine(milestone + " drawn at "));
        return at - Milliseconds(start.time_since_epoch());
    }

    // Returns at once when that is past.
    void SleepUntil(double milliseconds) const {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double, std::milli>(milliseconds)));
    }

    pid_t Id() const { return process.Id(); }

    // Of the frame drawn whole, from a game started with BALOOT_STILL_FRAME naming the file. Its
    // time stops for that, and runs again before this answers.
    engine::PixelSize StillFrameSize(const std::string& file) {
        ::kill(process.Id(), SIGUSR1);
        process.AwaitLine("still frame " + std::to_string(++stillFrames) + "\n");
        const std::optional<ui::Bitmap> frame = ui::ReadPngFile(file);
        ::kill(process.Id(), SIGUSR2);
        process.AwaitLine("time runs " + std::to_string(stillFrames) + "\n");
        if (!frame) throw std::runtime_error("the still frame cannot be read");
        return {frame->width, frame->height};
    }

    // Asks it to end, as the desktop would, so that the game saves.
    void End() { process.Stop(SIGTERM); }

private:
    static std::vector<std::string> OnDesktop(const launch::Desktop& desktop,
                                              std::vector<std::string> command) {
        std::vector<std::string> variables = desktop.Variables();
        command.insert(command.begin(), variables.begin(), variables.end());
        command.insert(command.begin(), "env");
        return command;
    }

    Clock::time_point start;
    ChildProcess process;
    int stillFrames = 0;
};

std::vector<std::string> GameCommand(const support::TemporaryFolder& data,
                                     engine::PixelSize window) {
    const std::string size = fmt::format("{}x{}", window.width, window.height);
    return {Beside("baloot"), "--milestones", "--data-dir", data.Path(), "--size", size};
}

// A click that comes before its screen is up is lost, so it is repeated.
void ClickUntilDrawn(const launch::Desktop& desktop, const Program& game, Pixel pixel,
                     const std::string& milestone) {
    const bool drawn = support::Eventually([&] {
        desktop.Click(pixel);
        std::this_thread::sleep_for(500ms);
        return game.HasDrawn(milestone);
    });
    if (!drawn) throw std::runtime_error("the " + milestone + " did not open");
}

double CorePercent(const Program& program, Clock::duration time) {
    const double before = launch::CpuSeconds(program.Id());
    std::this_thread::sleep_for(time);
    const double used = launch::CpuSeconds(program.Id()) - before;
    return 100 * used / std::chrono::duration<double>(time).count();
}

// The settings open over the home, whose rays turn beneath them, and closed again.
double SettingsCorePercent(const launch::Desktop& desktop, const Program& game, Pixel settings) {
    ClickUntilDrawn(desktop, game, settings, "settings");
    std::this_thread::sleep_for(kSettlingTime);
    const double percent = CorePercent(game, kIdleTime);
    desktop.Press("Escape");
    std::this_thread::sleep_for(kSettlingTime);
    return percent;
}

// Where nothing moves once it has settled.
void OpenLeaderboard(const launch::Desktop& desktop, const Program& game, Pixel leaderboard) {
    ClickUntilDrawn(desktop, game, leaderboard, "leaderboard");
    std::this_thread::sleep_for(kSettlingTime);
}

struct StillShare {
    double corePercent = 0;
    // Each thread's share, the largest first.
    std::string threads;
};

StillShare MeasureStill(const Program& game) {
    StillShare still;
    const std::vector<launch::ThreadTime> before = launch::ThreadTimes(game.Id());
    std::this_thread::sleep_for(kStillTime);
    const std::vector<launch::ThreadTime> after = launch::ThreadTimes(game.Id());
    const double seconds = std::chrono::duration<double>(kStillTime).count();
    std::vector<std::pair<double, std::string>> shares;
    for (const launch::ThreadTime& thread : after) {
        const auto earlier = std::ranges::find(before, thread.id, &launch::ThreadTime::id);
        const double used = thread.seconds - (earlier == before.end() ? 0 : earlier->seconds);
        still.corePercent += 100 * used / seconds;
        if (used <= 0) continue;
        const bool main = thread.id == game.Id();
        shares.emplace_back(100 * used / seconds, thread.name + (main ? " (main)" : ""));
    }
    std::ranges::sort(shares, std::greater<>());
    for (const auto& [percent, name] : shares) {
        if (!still.threads.empty()) still.threads += ", ";
        still.threads += fmt::format("{} {:.3f} %", name, percent);
    }
    return still;
}

class Bench {
public:
    explicit Bench(const Setup& setup)
        : setup(setup), desktop(setup.window), points(setup.window) {}

    // A first run, and one more so that the driver's shaders are cached.
    void MakeReturningGuest() {
        Program first = Game();
        first.AwaitDrawn("first frame");
        const bool signedIn = support::Eventually([&] {
            if (!first.HasDrawn("home screen")) desktop.Click(points.english);
            std::this_thread::sleep_for(200ms);
            if (!first.HasDrawn("home screen")) desktop.Click(points.guestLogin);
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

    // Where the returning guest keeps its sign-in.
    const support::TemporaryFolder& Data() const { return data; }

private:
    void MeasureEmptyWindow(Launch& launch) const {
        Program empty(desktop,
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

        launch.settingsCorePercent = SettingsCorePercent(desktop, game, points.settings);
        OpenLeaderboard(desktop, game, points.leaderboard);
        launch.leaderboardCorePercent = CorePercent(game, kIdleTime);
        const StillShare still = MeasureStill(game);
        launch.stillCorePercent = still.corePercent;
        launch.stillThreads = still.threads;
        desktop.Press("Escape");
        std::this_thread::sleep_for(kSettlingTime);

        ClickUntilDrawn(desktop, game, points.training, "table");
        std::this_thread::sleep_for(kDealingTime);
        launch.tableMegabytes = launch::ResidentMegabytes(game.Id());
        game.SleepUntil(
            game.AwaitDrawn("own turn") +
            Milliseconds(std::chrono::duration_cast<Clock::duration>(kOwnTurnEntrance)));
        launch.tableCorePercent = CorePercent(game, kTimerTime);
        game.End();
    }

    Program Game() const { return {desktop, GameCommand(data, setup.window)}; }

    Setup setup;
    support::TemporaryFolder data;
    launch::XDesktop desktop;
    launch::ScreenPoints points;
};

// The returning guest's home, settings and still screen with the game's window on Wayland, in a
// compositor of its own whose output has the window's size. The game starts smaller and is made
// fullscreen, so that its picture is where it is on X.
class WaylandBench {
public:
    // Throws std::runtime_error, saying why, when the compositor cannot run here.
    WaylandBench(const Setup& setup, const support::TemporaryFolder& data)
        : setup(setup), data(data), desktop(setup.window), points(setup.window) {}

    WaylandLaunch Measure() const {
        WaylandLaunch launch;
        std::vector<std::string> command =
            GameCommand(data, {setup.window.width * 2 / 3, setup.window.height * 2 / 3});
        command.insert(command.begin(), "BALOOT_STILL_FRAME=" + stillFile);
        Program game(desktop, std::move(command));
        MakeFullscreen(game);
        game.AwaitDrawn("home screen");
        std::this_thread::sleep_for(kSettlingTime);
        launch.homeCorePercent = CorePercent(game, kIdleTime);

        launch.settingsCorePercent = SettingsCorePercent(desktop, game, points.settings);
        OpenLeaderboard(desktop, game, points.leaderboard);
        launch.stillCorePercent = MeasureStill(game).corePercent;
        game.End();
        return launch;
    }

private:
    void MakeFullscreen(Program& game) const {
        game.AwaitDrawn("first frame");
        desktop.AskFullscreen();
        if (!support::Eventually([&] { return game.StillFrameSize(stillFile) == setup.window; })) {
            throw std::runtime_error("the game's window never filled the compositor's output");
        }
    }

    Setup setup;
    const support::TemporaryFolder& data;
    support::TemporaryFolder frames;
    std::string stillFile = frames.Path() + "/still.png";
    launch::WaylandDesktop desktop;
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

WaylandLaunch Median(std::vector<WaylandLaunch> runs) {
    WaylandLaunch median;
    for (double WaylandLaunch::*figure :
         {&WaylandLaunch::homeCorePercent, &WaylandLaunch::settingsCorePercent,
          &WaylandLaunch::stillCorePercent}) {
        std::ranges::sort(runs, {}, figure);
        median.*figure = runs[runs.size() / 2].*figure;
    }
    return median;
}

// What leads each of its lines; none of them holds a lead of the lines on X.
constexpr const char* kWaylandHome = "on Wayland at home";
constexpr const char* kWaylandSettings = "on Wayland, the settings open on the home";
constexpr const char* kWaylandStill = "on Wayland, the leaderboard left still";

void PrintWayland(const WaylandLaunch& launch, int runs) {
    fmt::print("medians of {} launches on Wayland\n", runs);
    fmt::print("{}: {:.2f} % of a core\n", kWaylandHome, launch.homeCorePercent);
    fmt::print("{}: {:.2f} % of a core\n", kWaylandSettings, launch.settingsCorePercent);
    fmt::print("{}: {:.3f} % of a core\n", kWaylandStill, launch.stillCorePercent);
}

// On one line, so that each figure's line can say it.
void PrintNotMeasured(std::string why) {
    std::ranges::replace(why, '\n', ' ');
    why.erase(why.find_last_not_of(' ') + 1);
    for (const char* lead : {kWaylandHome, kWaylandSettings, kWaylandStill}) {
        fmt::print("{}: not measured ({})\n", lead, why);
    }
}

void MeasureWayland(const Setup& setup, const support::TemporaryFolder& data) {
    try {
        const WaylandBench bench(setup, data);
        std::vector<WaylandLaunch> runs;
        runs.reserve(static_cast<std::size_t>(setup.waylandRuns));
        for (int run = 0; run < setup.waylandRuns; ++run) runs.push_back(bench.Measure());
        PrintWayland(Median(std::move(runs)), setup.waylandRuns);
    } catch (const std::runtime_error& error) {
        PrintNotMeasured(error.what());
    }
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
        "measures its start and its memory against an empty window's, then what its screens cost "
        "with the window on Wayland.");
    app.option_defaults()->always_capture_default();
    app.add_option("--runs", setup.runs, "Launches to measure")->check(CLI::Range(1, 20));
    app.add_option("--width", setup.window.width, "The window's width in pixels")
        ->check(CLI::Range(180, 4096));
    app.add_option("--height", setup.window.height, "The window's height in pixels")
        ->check(CLI::Range(320, 4096));
    app.add_option("--wayland-runs", setup.waylandRuns,
                   "Launches to measure with the window on Wayland, after those on X; none for "
                   "none")
        ->check(CLI::Range(0, 20));
    CLI11_PARSE(app, argc, argv);

    Bench bench(setup);
    bench.MakeReturningGuest();
    std::vector<Launch> runs;
    runs.reserve(static_cast<std::size_t>(setup.runs));
    for (int run = 0; run < setup.runs; ++run) runs.push_back(bench.Measure());
    Print(Median(std::move(runs)), setup.runs);
    std::fflush(stdout);
    if (setup.waylandRuns > 0) MeasureWayland(setup, bench.Data());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    return support::RunTool("baloot-launch", Main, argc, argv);
}
