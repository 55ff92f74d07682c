/*
 * Checks which lines a watcher prints, and when, as a simulated device moves through its screens.
 * The tests raise the presented event by hand in place of drawn frames, so a screen counts as
 * drawn only at the next raise. The lines go to a temporary file, which the tests read back.
 */
#include "app/milestones.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>

#include "services/screen_ids.h"
#include "shell/ui_manager.h"
#include "sim/training_game.h"
#include "sim/world.h"

namespace baloot {
namespace {

// The lines that a watcher printed, with each time made "T".
struct PrintedLines {
    PrintedLines() : file(std::tmpfile()) {}
    ~PrintedLines() { std::fclose(file); }
    PrintedLines(const PrintedLines&) = delete;
    PrintedLines& operator=(const PrintedLines&) = delete;

    // The write position serves as the length: it is at the end both after printing and after an
    // earlier Read, which leaves it there. Each call therefore returns everything printed so far,
    // not only what is new.
    std::string Read() const {
        std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        text.resize(std::fread(text.data(), 1, text.size(), file));
        return std::regex_replace(text, std::regex("[0-9]+\\.[0-9]{3} ms"), "T ms");
    }

    std::FILE* file;
};

TEST(MilestonesTest, EachIsPrintedOnceWhenAFrameShowsIt) {
    sim::World world;
    sim::Device& device = world.AddDevice();
    engine::Event<> presented;
    const PrintedLines lines;
    const Milestones milestones(device.GetRuntime(), presented, lines.file);
    world.Advance(1);
    presented.Raise();
    // A second frame of the same screen must add no line.
    presented.Raise();
    EXPECT_EQ(lines.Read(), "first frame drawn at T ms\nsign-in screen drawn at T ms\n");

    device.SignIn();
    EXPECT_EQ(lines.Read(), "first frame drawn at T ms\nsign-in screen drawn at T ms\n")
        << "no frame has shown the home yet";
    presented.Raise();
    device.Tap("leaderboard");
    device.WaitFor(Screens::LEADERBOARD);
    presented.Raise();
    device.PressBack();
    device.WaitUntilHidden(Screens::LEADERBOARD);
    device.Tap("settings");
    device.WaitFor(Screens::SETTINGS);
    presented.Raise();
    device.PressBack();
    device.WaitUntilHidden(Screens::SETTINGS);
    sim::OpenTraining(device);
    presented.Raise();
    presented.Raise();
    // The timer of any seat and that of the user's own seat are separate milestones, so a frame is
    // presented after each wait.
    world.WaitUntil("a seat's turn", [&] { return device.Shell().TurnTimerRuns(); });
    presented.Raise();
    world.WaitUntil("the user's turn", [&] { return device.Shell().OwnTurnTimerRuns(); });
    presented.Raise();
    EXPECT_EQ(lines.Read(),
              "first frame drawn at T ms\nsign-in screen drawn at T ms\nhome screen drawn at T ms\n"
              "leaderboard drawn at T ms\nsettings drawn at T ms\ntable drawn at T ms\n"
              "turn timer drawn at T ms\nown turn drawn at T ms\n");
}

TEST(MilestonesTest, TheirTimeIsTheMonotonicClockInMilliseconds) {
    sim::World world;
    const sim::Device& device = world.AddDevice();
    engine::Event<> presented;
    std::FILE* file = std::tmpfile();
    {
        // The inner scope ends the watcher before the file is rewound and read.
        const Milestones milestones(device.GetRuntime(), presented, file);
        presented.Raise();
    }
    std::rewind(file);
    double printed = 0;
    ASSERT_EQ(std::fscanf(file, "first frame drawn at %lf ms", &printed), 1);
    std::fclose(file);
    const double now = std::chrono::duration<double, std::milli>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    EXPECT_LE(printed, now);
    // A minute's slack allows for a slow machine but still catches a wrong unit: with the clock at
    // 5,000,000 ms, a time in seconds would print as 5000, far below the bound of 4,940,000.
    EXPECT_GT(printed, now - 60'000);
}

}  // namespace
}  // namespace baloot
