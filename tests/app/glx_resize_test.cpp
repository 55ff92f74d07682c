#include <gtest/gtest.h>

#include <csignal>

#include "support/child_process.h"
#include "support/virtual_display.h"
#include "support/window_pixels.h"

namespace baloot {
namespace {

using support::ChildProcess;
using Command = std::vector<std::string>;

// A drag through sizes smaller and larger, landscape too, as fast as the desktop sends them.
constexpr std::pair<int, int> kSizes[] = {
    {500, 900},  {460, 850},  {420, 800}, {380, 700}, {340, 600},  {300, 500},
    {260, 420},  {240, 380},  {220, 300}, {200, 150}, {300, 260},  {400, 380},
    {520, 500},  {640, 620},  {760, 700}, {900, 760}, {1100, 800}, {1300, 700},
    {1500, 500}, {1600, 400}, {800, 900}, {540, 960}};

// The X server refuses a present that reaches past what the graphics driver holds, and the game
// logs each refusal.
TEST(GlxResizeTest, ADragThroughManySizesHasNoRequestRefused) {
    support::TemporaryFolder folder;
    const support::VirtualDisplay screen{1600, 1200};
    const std::string display = screen.Variable().substr(screen.Variable().find('=') + 1);
    ChildProcess game(
        {"env", screen.Variable(), "SDL_VIDEO_X11_FORCE_EGL=0", "LSAN_OPTIONS=detect_leaks=0",
         "BALOOT_STILL_FRAME=" + folder.Path() + "/still.png", BALOOT_PROGRAM, "--data-dir",
         folder.Path(), "--milestones", "--log-level", "info", "--size", "540x960"});
    game.AwaitLine("first frame drawn at");
    std::optional<unsigned long> window;
    ASSERT_TRUE(support::Eventually([&] {
        window = support::FindWindow(display, "Baloot");
        return window.has_value();
    }));
    if (game.Output().find("copied in place") == std::string::npos) {
        GTEST_SKIP() << "GLX here does not copy in place:\n" << game.Output();
    }
    for (const auto& [width, height] : kSizes) {
        EXPECT_EQ(
            ChildProcess({"env", screen.Variable(), "xdotool", "windowsize",
                          std::to_string(*window), std::to_string(width), std::to_string(height)})
                .Wait(),
            0);
    }
    // Drawn at the last size, after every refusal would have come back.
    ::kill(game.Id(), SIGUSR1);
    game.AwaitLine("still frame 1\n");
    EXPECT_EQ(game.Output().find("refused"), std::string::npos) << game.Output();
}

}  // namespace
}  // namespace baloot
