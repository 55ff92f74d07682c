#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/ui/bitmap.h"
#include "engine/ui/canvas.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/world.h"
#include "support/child_process.h"
#include "support/nested_weston.h"
#include "support/virtual_display.h"
#include "support/window_pixels.h"

namespace baloot {
namespace {

using namespace std::chrono_literals;
using support::ChildProcess;
using support::Eventually;
using Command = std::vector<std::string>;

// The compositor's one output, as a window on the X server, and the game's first window in it.
constexpr int kOutputWidth = 900;
constexpr int kOutputHeight = 1000;
constexpr int kGameWidth = 360;
constexpr int kGameHeight = 640;
// Where the game's picture is put before it is dragged, clear of its title bar.
constexpr int kParkedLeft = 20;
constexpr int kParkedTop = 60;

// Steps of a drag from the window's bottom right corner: smaller, then larger and wider.
struct DragStep {
    int count;
    int dx;
    int dy;
};
constexpr DragStep kDrag[] = {{10, -15, -30}, {10, 45, 20}};

// The compositor's desktop shell acts on the focused window for these.
constexpr const char* kMaximise = "super+shift+m";
constexpr const char* kFullscreen = "super+shift+f";

struct Size {
    int width = 0;
    int height = 0;
};

// Where a picture lies in what the compositor shows, as the top left corner of its copy there.
struct Place {
    int x = 0;
    int y = 0;
};

const std::uint8_t* PixelOf(const support::WindowPixels& shown, int x, int y) {
    return shown.rgba.data() + (static_cast<std::size_t>(y) * shown.width + x) * 4;
}

// The compositor draws its pointer over the output, in a box around that place.
constexpr int kPointerReach = 48;

bool UnderPointer(int x, int y, Place pointer) {
    return std::abs(x - pointer.x) < kPointerReach && std::abs(y - pointer.y) < kPointerReach;
}

bool ShowsAt(const support::WindowPixels& shown, const ui::Bitmap& frame, Place at, Place pointer) {
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Place pixel{at.x + x, at.y + y};
            if (!std::equal(frame.At(x, y), frame.At(x, y) + 3, PixelOf(shown, pixel.x, pixel.y)) &&
                !UnderPointer(pixel.x, pixel.y, pointer)) {
                return false;
            }
        }
    }
    return true;
}

// The compositor puts windows where it likes, so the frame is looked for everywhere.
std::optional<Place> Find(const support::WindowPixels& shown, const ui::Bitmap& frame,
                          Place pointer) {
    for (int top = 0; top + frame.height <= shown.height; ++top) {
        for (int left = 0; left + frame.width <= shown.width; ++left) {
            if (ShowsAt(shown, frame, {left, top}, pointer)) return Place{left, top};
        }
    }
    return std::nullopt;
}

// The real game on Wayland, in a compositor of its own that shows its output in a window of a
// virtual X display. The compositor moves its pointer by how far the X pointer moves.
struct WaylandWindowTest : testing::Test {
    void SetUp() override {
        try {
            compositor.emplace(screen, kOutputWidth, kOutputHeight);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << error.what();
        }
        Command command{"env"};
        std::ranges::copy(compositor->GameVariables(), std::back_inserter(command));
        command.insert(command.end(),
                       {"LSAN_OPTIONS=detect_leaks=0", "BALOOT_STILL_FRAME=" + stillFile,
                        BALOOT_PROGRAM, "--milestones", "--data-dir", data.Path(), "--size",
                        std::to_string(kGameWidth) + "x" + std::to_string(kGameHeight)});
        game.emplace(command);
        game->AwaitLine("first frame drawn at");
        ASSERT_TRUE(Maps("libwayland-egl")) << "the game did not draw on Wayland\n"
                                            << game->Output();
    }

    bool Maps(const std::string& library) const {
        std::ifstream maps("/proc/" + std::to_string(game->Id()) + "/maps");
        const std::string all{std::istreambuf_iterator<char>(maps), {}};
        return all.find(library) != std::string::npos;
    }

    std::string DisplayName() const {
        return screen.Variable().substr(screen.Variable().find('=') + 1);
    }

    void Run(Command command) const {
        command.insert(command.begin(), {"env", screen.Variable()});
        EXPECT_EQ(ChildProcess(command).Wait(), 0) << command[2];
    }

    void PointAt(int x, int y) {
        pointer = {x, y};
        compositor->PointAt(x, y);
    }

    void Press(const char* keys) const { compositor->Press(keys); }

    // Out of every picture of the game, and over the compositor so that it has the keyboard.
    void ParkPointer() { PointAt(kOutputWidth - 1, kOutputHeight - 1); }

    bool HasDrawn(const std::string& milestone) const {
        return game->Output().find(milestone + " drawn at") != std::string::npos;
    }

    // With the game fullscreen, where the canvas fills the output's height.
    void ClickFullscreen(const sim::Device& device, const std::string& name) {
        ui::Widget button = device.Find(name);
        while (button && !button.HasButton()) button = button.Parent();
        const float scale = kOutputHeight * 9.0F / 16 / GUIBaseClass::width;
        const ui::Vec2 point = device.GetCanvas().VisiblePoint(button).value() * scale;
        PointAt(static_cast<int>(kOutputWidth / 2.0F + point.x),
                static_cast<int>(kOutputHeight / 2.0F - point.y));
        compositor->Click();
    }

    // A click that comes before its screen is up is lost, so they are repeated till the home is
    // drawn.
    void SignIn() {
        sim::World world;
        sim::Device& device = world.AddDevice();
        world.Advance(1);
        ASSERT_TRUE(Eventually([&] {
            if (!HasDrawn("home screen")) ClickFullscreen(device, "englishBtn");
            if (!HasDrawn("home screen")) ClickFullscreen(device, "guestLogin");
            for (int polls = 0; polls < 100 && !HasDrawn("home screen"); ++polls) {
                std::this_thread::sleep_for(20ms);
            }
            return HasDrawn("home screen");
        })) << game->Output();
        ParkPointer();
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

    // Once the game has taken a size other than its last, and its time stops, the compositor
    // shows the frame drawn whole, exactly. Answers where.
    Place ExpectShownWhole(const std::string& step, bool resizes = true) {
        SCOPED_TRACE(step);
        std::optional<Place> place;
        std::string seen = "never read";
        const bool settled = Eventually([&] {
            if (game->Ended()) return true;
            const ui::Bitmap frame = StillFrame();
            if (resizes && frame.width == lastSize.width && frame.height == lastSize.height) {
                seen = "the game kept its size";
                return false;
            }
            try {
                place = Find(support::ReadWindow(DisplayName(), compositor->OutputWindow()), frame,
                             pointer);
                seen = place ? "" : "the frame drawn whole is nowhere on the output";
            } catch (const std::runtime_error& error) {
                seen = error.what();
            }
            if (place) lastSize = {frame.width, frame.height};
            return place.has_value();
        });
        if (game->Ended()) {
            ADD_FAILURE() << "the game ended\n" << game->Output();
            return {};
        }
        EXPECT_TRUE(settled && place) << seen << "\n" << game->Output();
        LetTimeRun();
        return place.value_or(Place{});
    }

    support::TemporaryFolder data;
    std::string stillFile = data.Path() + "/still.png";
    support::VirtualDisplay screen{1280, 1024};
    std::optional<support::NestedWeston> compositor;
    std::optional<ChildProcess> game;
    Size lastSize{kGameWidth, kGameHeight};
    Place pointer;  // Of the compositor.
    int stillFrames = 0;
    int resumes = 0;
};

TEST_F(WaylandWindowTest, HomeSurvivesWhatTheCompositorDoesAndShowsEachFrameWhole) {
    if (IsSkipped() || HasFatalFailure()) return;
    ParkPointer();
    Press(kFullscreen);
    ExpectShownWhole("made fullscreen");
    ASSERT_FALSE(HasFailure());
    SignIn();
    if (HasFatalFailure()) return;

    Place place;
    for (const auto& [keys, step] :
         {std::pair{kFullscreen, "left fullscreen"}, std::pair{kMaximise, "maximised"},
          std::pair{kMaximise, "unmaximised"}}) {
        Press(keys);
        place = ExpectShownWhole(step);
        ASSERT_FALSE(HasFailure());
    }

    // Moved to a known place, then resized by its bottom right corner.
    PointAt(place.x + lastSize.width / 2, place.y + lastSize.height / 2);
    Run({"xdotool", "keydown", "super", "mousedown", "1", "mousemove_relative", "--",
         std::to_string(kParkedLeft - place.x), std::to_string(kParkedTop - place.y), "mouseup",
         "1", "keyup", "super"});
    pointer = {pointer.x + kParkedLeft - place.x, pointer.y + kParkedTop - place.y};
    ExpectShownWhole("moved", false);
    PointAt(kParkedLeft + lastSize.width - 4, kParkedTop + lastSize.height - 4);
    Run({"xdotool", "keydown", "super", "mousedown", "3"});
    for (int step = 0; step < kDrag[0].count + kDrag[1].count && !HasFailure(); ++step) {
        const DragStep& drag = kDrag[step < kDrag[0].count ? 0 : 1];
        Run({"xdotool", "mousemove_relative", "--", std::to_string(drag.dx),
             std::to_string(drag.dy)});
        pointer = {pointer.x + drag.dx, pointer.y + drag.dy};
        ExpectShownWhole("dragged " + std::to_string(step + 1) + " times");
    }
    Run({"xdotool", "mouseup", "3", "keyup", "super"});
    ASSERT_FALSE(HasFailure());
    ParkPointer();

    // Covered by another client's window, which is seen, then closed.
    {
        Command command{"env"};
        std::ranges::copy(compositor->ClientVariables(), std::back_inserter(command));
        command.insert(command.end(), {"weston-terminal", "--fullscreen"});
        ChildProcess cover(command);
        const ui::Bitmap frame = StillFrame();
        ASSERT_TRUE(Eventually([&] {
            return !Find(support::ReadWindow(DisplayName(), compositor->OutputWindow()), frame,
                         pointer)
                        .has_value();
        })) << "the other window never covered the game";
        LetTimeRun();
    }
    ExpectShownWhole("uncovered", false);
}

}  // namespace
}  // namespace baloot
