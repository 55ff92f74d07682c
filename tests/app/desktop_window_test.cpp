#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <thread>

#include "engine/ui/bitmap.h"
#include "engine/ui/canvas.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/world.h"
#include "support/child_process.h"
#include "support/virtual_display.h"
#include "support/window_pixels.h"

namespace baloot {
namespace {

using namespace std::chrono_literals;
using support::ChildProcess;
using support::Eventually;
using Command = std::vector<std::string>;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The ways to the screen that SDL offers on X11.
struct GraphicsPath {
    const char* name;
    const char* variable;  // For "env".
    const char* library;   // What the process then maps.
};

constexpr GraphicsPath kPaths[] = {
    {"Glx", "SDL_VIDEO_X11_FORCE_EGL=0", "libGLX_mesa"},
    {"Egl", "SDL_VIDEO_X11_FORCE_EGL=1", "libEGL_mesa"},
};

// What a desktop does to a window, one after another; "WINDOW" stands for the game's.
struct DesktopStep {
    const char* name;
    std::vector<Command> commands;
};

const DesktopStep kSteps[] = {
    {"covered by another window and uncovered", {{"xrefresh", "-solid", "red"}}},
    {"unmapped and mapped again",
     {{"xdotool", "windowunmap", "--sync", "WINDOW"},
      {"xdotool", "windowmap", "--sync", "WINDOW"}}},
    {"enlarged", {{"xdotool", "windowsize", "--sync", "WINDOW", "600", "1000"}}},
    {"shrunk", {{"xdotool", "windowsize", "--sync", "WINDOW", "420", "700"}}},
    {"made landscape", {{"xdotool", "windowsize", "--sync", "WINDOW", "900", "500"}}},
    {"covered again", {{"xrefresh", "-solid", "red"}}},
    {"given its first size back",
     {{"xdotool", "windowsize", "--sync", "WINDOW", std::to_string(kWidth),
       std::to_string(kHeight)}}},
};

// Where a button of a screen is, in pixels of the window at its first size.
struct Buttons {
    Buttons() {
        sim::World world;
        sim::Device& device = world.AddDevice();
        world.Advance(1);
        english = PixelOf(device, "englishBtn");
        guest = PixelOf(device, "guestLogin");
        device.SignIn();
        training = PixelOf(device, "offlineBtnGO");
    }

    static ui::Vec2 PixelOf(const sim::Device& device, const std::string& name) {
        ui::Widget button = device.Find(name);
        while (button && !button.HasButton()) button = button.Parent();
        const ui::Vec2 point = device.GetCanvas().VisiblePoint(button).value() *
                               (static_cast<float>(kWidth) / GUIBaseClass::width);
        return {kWidth / 2.0F + point.x, kHeight / 2.0F - point.y};
    }

    ui::Vec2 english;
    ui::Vec2 guest;
    ui::Vec2 training;
};

// Whether the window shows the frame between black bars, where the game letterboxes it.
testing::AssertionResult ShowsWhole(const support::WindowPixels& shown, const ui::Bitmap& frame) {
    const int left = (shown.width - frame.width) / 2;
    // The frame is centred from the bottom, where its surface counts from.
    const int top = shown.height - frame.height - (shown.height - frame.height) / 2;
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::uint8_t* pixel =
                shown.rgba.data() + (static_cast<std::size_t>(y) * shown.width + x) * 4;
            const int fx = x - left;
            const int fy = y - top;
            const bool inside = fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height;
            const std::uint8_t black[3] = {0, 0, 0};
            const std::uint8_t* wanted = inside ? frame.At(fx, fy) : black;
            if (!std::equal(pixel, pixel + 3, wanted)) ++wrong;
        }
    }
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " of " << shown.width * shown.height
                                       << " pixels differ from the frame drawn whole";
}

// The real game in a window of its own on a screen that only it uses, with no window manager.
struct DesktopWindowTest : testing::TestWithParam<GraphicsPath> {
    void Start() {
        game.emplace(Command{"env", display, GetParam().variable, "LSAN_OPTIONS=detect_leaks=0",
                             "BALOOT_STILL_FRAME=" + stillFile, BALOOT_PROGRAM, "--milestones",
                             "--data-dir", folder.Path(), "--size",
                             std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        ASSERT_TRUE(Eventually([&] {
            window = support::FindWindow(DisplayName(), "Baloot");
            return window || game->Output().find("no usable graphics") != std::string::npos;
        })) << game->Output();
        if (!window) GTEST_SKIP() << "no " << GetParam().name << " here: " << game->Output();
        // The X server reads only what lies on the screen.
        Run({"xdotool", "windowmove", "--sync", "WINDOW", "0", "0"});
        ASSERT_TRUE(Maps(GetParam().library))
            << "the game did not draw through " << GetParam().name;
    }

    bool Maps(const std::string& library) const {
        std::ifstream maps("/proc/" + std::to_string(game->Id()) + "/maps");
        const std::string all{std::istreambuf_iterator<char>(maps), {}};
        return all.find(library) != std::string::npos;
    }

    std::string DisplayName() const { return display.substr(display.find('=') + 1); }

    void Run(Command command) const {
        for (std::string& word : command) {
            if (word == "WINDOW") word = std::to_string(*window);
        }
        command.insert(command.begin(), {"env", display});
        EXPECT_EQ(ChildProcess(command).Wait(), 0) << command[2];
    }

    void Click(ui::Vec2 pixel) const {
        Run({"xdotool", "mousemove", "--window", "WINDOW", std::to_string(std::lround(pixel.x)),
             std::to_string(std::lround(pixel.y)), "click", "1"});
    }

    void AwaitDrawn(const std::string& milestone) const {
        ASSERT_TRUE(Eventually([&] {
            return game->Output().find(milestone + " drawn at") != std::string::npos;
        })) << "no "
            << milestone << " in:\n"
            << game->Output();
    }

    // Each click waits for its screen to take taps, and is made once: a click that came early or
    // again could land on the screen that the last one opened, such as the guest's second click on
    // the home's classic game, whose stakes then cover the training.
    void SignIn() const {
        ASSERT_NO_FATAL_FAILURE(AwaitDrawn("sign-in screen"));
        Click(buttons.english);
        Click(buttons.guest);
        ASSERT_NO_FATAL_FAILURE(AwaitDrawn("home screen"));
    }

    // Asks for the frame drawn whole, which also stops the game's time from the first request.
    ui::Bitmap StillFrame() {
        ::kill(game->Id(), SIGUSR1);
        game->AwaitLine("still frame " + std::to_string(++stillFrames) + "\n");
        return ui::ReadPngFile(stillFile).value();
    }

    void LetTimeRun() {
        ::kill(game->Id(), SIGUSR2);
        game->AwaitLine("time runs " + std::to_string(++resumes) + "\n");
    }

    // Each step comes while things move. Then the game is still there and, once time stops, the
    // window shows the whole frame at its new size.
    void ExpectEveryStepShownWhole() {
        for (const DesktopStep& step : kSteps) {
            SCOPED_TRACE(step.name);
            LetTimeRun();
            for (const Command& command : step.commands) Run(command);
            // Long enough for several frames that draw only what moved.
            std::this_thread::sleep_for(500ms);
            testing::AssertionResult shown = testing::AssertionFailure() << "never read";
            const bool settled = Eventually([&] {
                try {
                    const support::WindowPixels pixels =
                        support::ReadWindow(DisplayName(), *window);
                    shown = ShowsWhole(pixels, StillFrame());
                } catch (const std::runtime_error& error) {
                    shown = testing::AssertionFailure() << error.what();
                }
                return static_cast<bool>(shown) ||
                       game->Output().find("X Error") != std::string::npos;
            });
            EXPECT_TRUE(settled && shown) << shown.message() << "\n" << game->Output();
            ASSERT_EQ(::kill(game->Id(), 0), 0) << game->Output();
        }
    }

    support::TemporaryFolder folder;
    std::string stillFile = folder.Path() + "/still.png";
    support::VirtualDisplay screen{1280, 1024};
    const std::string& display = screen.Variable();
    Buttons buttons;
    std::optional<ChildProcess> game;
    std::optional<unsigned long> window;
    int stillFrames = 0;
    int resumes = 0;
};

TEST_P(DesktopWindowTest, HomeWithItsTurningRaysSurvivesWhatTheDesktopDoes) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ExpectEveryStepShownWhole();
}

TEST_P(DesktopWindowTest, TheTableWithARunningTurnTimerSurvivesWhatTheDesktopDoes) {
    Start();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(SignIn());
    Click(buttons.training);
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("table"));
    // Then the cards are dealt.
    ASSERT_NO_FATAL_FAILURE(AwaitDrawn("turn timer"));
    ExpectEveryStepShownWhole();
}

INSTANTIATE_TEST_SUITE_P(Paths, DesktopWindowTest, testing::ValuesIn(kPaths),
                         [](const auto& path) { return std::string(path.param.name); });

}  // namespace
}  // namespace baloot
