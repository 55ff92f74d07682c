#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/storage/disk_file_store.h"
#include "services/player/player_data.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/world.h"
#include "support/child_process.h"
#include "support/virtual_display.h"

namespace baloot {
namespace {

using support::ChildProcess;
using support::Eventually;
using testing::HasSubstr;
using Command = std::vector<std::string>;

constexpr ui::Vec2 kWindow{360, 640};

// Where a widget of the first screen is, in pixels of the window.
ui::Vec2 PixelOf(const std::string& name) {
    sim::World world;
    const sim::Device& device = world.AddDevice();
    world.Advance(1);
    const ui::Vec2 point = device.Find(name).CanvasPosition() * (kWindow.x / GUIBaseClass::width);
    return {kWindow.x / 2 + point.x, kWindow.y / 2 - point.y};
}

// The real program, with its own server, on a virtual display that its window fills.
struct RealWindowTest : testing::Test {
    // The desktop's libraries (D-Bus, the graphics driver) do not free all that they allocate, so
    // leaks are left to the tests that run the app without a window.
    Command Game() const {
        return {"env",          display,      "LSAN_OPTIONS=detect_leaks=0",
                BALOOT_PROGRAM, "--data-dir", folder.Path(),
                "--size",       "360x640",    "--milestones"};
    }

    void Click(ui::Vec2 pixel) const {
        ChildProcess({"env", display, "xdotool", "mousemove", std::to_string(std::lround(pixel.x)),
                      std::to_string(std::lround(pixel.y)), "click", "1"})
            .Wait();
    }

    // Reads the record as the next start would find it. The program's files are left alone.
    bool RecordSays(const std::function<bool(PlayerData&)>& condition) const {
        const char* const name = platform::PreferenceStore::kFile;
        engine::MemoryFileStore copy;
        if (const auto content = platform::DiskFileStore(folder.Path()).Read(name)) {
            copy.Write(name, *content);
        }
        const engine::ManualClock clock;
        engine::Runtime runtime(clock, copy, 1);
        const bool holds = condition(PlayerData::Instance(runtime));
        EXPECT_FALSE(copy.Read(platform::PreferenceStore::kDamagedFile));
        return holds;
    }

    // Clicks once the sign-in screen takes taps, and only once: a click that came again after the
    // guest's sign-in would land on the home.
    bool ClickWhenReady(const ChildProcess& game, const std::string& name,
                        const std::function<bool(PlayerData&)>& condition) const {
        const ui::Vec2 pixel = PixelOf(name);
        const bool ready = Eventually(
            [&] { return game.Output().find("sign-in screen drawn at") != std::string::npos; });
        if (!ready) return false;
        Click(pixel);
        return Eventually([&] { return RecordSays(condition); });
    }

    support::TemporaryFolder folder;
    support::VirtualDisplay screen{360, 640};
    const std::string& display = screen.Variable();
};

TEST_F(RealWindowTest, ClicksChooseALanguageAndSignInAndTheRecordSurvivesAKill) {
    ChildProcess game(Game());
    ASSERT_TRUE(ClickWhenReady(game, "englishBtn", &PlayerData::GetLanguage)) << game.Output();
    ASSERT_TRUE(ClickWhenReady(game, "guestLogin", &PlayerData::IsLoggedInAsGuest))
        << game.Output();
    const auto hasCoins = [](const PlayerData& record) { return record.GetBalance() == 4000; };
    ASSERT_TRUE(Eventually([&] { return RecordSays(hasCoins); })) << game.Output();

    ChildProcess second(Game());
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Output(), HasSubstr("another copy of the app is running"));

    game.Stop(SIGKILL);
    EXPECT_TRUE(RecordSays(hasCoins));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.Path() + "/preferences.json").permissions(),
              perms::owner_read | perms::owner_write);
}

TEST_F(RealWindowTest, EndsCleanlyWhenItIsToldTo) {
    ChildProcess game(Game());
    ASSERT_TRUE(ClickWhenReady(game, "englishBtn", &PlayerData::GetLanguage)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM), 0) << game.Output();
}

TEST(ProgramTest, WhatStopsTheStartIsSaidInOneLine) {
    const support::TemporaryFolder folder;
    const Command commands[] = {
        {BALOOT_PROGRAM, "--size", "huge"},
        {BALOOT_PROGRAM, "--data-dir", "/dev/null/baloot"},
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BALOOT_PROGRAM, "--data-dir",
         folder.Path()},
    };
    for (const Command& command : commands) {
        ChildProcess game(command);
        EXPECT_THAT(game.Wait(), testing::AnyOf(1, 2));
        EXPECT_THAT(game.Output(), testing::MatchesRegex("baloot: [^\n]+\n"));
    }
}

}  // namespace
}  // namespace baloot
