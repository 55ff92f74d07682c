/*
 * Checks how a window's size becomes the shape of the portrait canvas, first as a bare ratio and
 * then through the real host drawing offscreen. For the second part each case builds a whole app,
 * whose loop runs until a coroutine on the canvas has stored one PNG and asked to quit. The
 * picture's size, the canvas and the shared grid constants must then agree on the same shape.
 */
#include "app/window_shape.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "core/foundations/constants.h"
#include "engine/ui/canvas.h"
#include "platform/device/link_opener.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/device.h"
#include "sim/world.h"

namespace baloot {
namespace {

// The shape is width over height, held between 9/21 and 3/5. So 700x500, at 1.4, gets 0.6, and
// 120x8192 gets 9/21, while 360x780 keeps its own 9/19.5. Without a window it is 9/16.
TEST(CanvasAspectRatioTest, APortraitWindowLendsItsShapeAndAnyOtherGetsTheNearest) {
    const struct {
        std::optional<WindowSize> window;
        float shape;
    } cases[] = {
        {std::nullopt, 9.0F / 16},
        {WindowSize{540, 960}, 9.0F / 16},
        {WindowSize{360, 780}, 9.0F / 19.5F},
        {WindowSize{540, 900}, 3.0F / 5},
        {WindowSize{600, 800}, 3.0F / 5},
        {WindowSize{700, 500}, 3.0F / 5},
        {WindowSize{8192, 120}, 3.0F / 5},
        {WindowSize{120, 8192}, 9.0F / 21},
    };
    for (const auto& each : cases) {
        EXPECT_FLOAT_EQ(CanvasAspectRatio(each.window), each.shape)
            << (each.window ? each.window->width : 0) << "x"
            << (each.window ? each.window->height : 0);
    }
}

// The bytes are stored before Quit, so they are there once the host's loop ends. Both pointers
// must stay valid across the wait.
engine::Routine CaptureAndQuit(engine::Runtime* runtime, engine::Bytes* png) {
    auto capture = runtime->Use<engine::ScreenCapture>().CapturePng();
    *png = co_await capture;
    runtime->Use<engine::DeviceControls>().Quit();
}

// The real host on no display, started as `baloot --size` starts it.
struct StartedApp {
    explicit StartedApp(const std::string& size)
        : hidden(SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE)),
          host(WindowFor(ParseOptions({"--size", size, "--data-dir", "unused"}, ""))),
          app(Seams{.clock = world.GetClock(),
                    .files = files,
                    .seed = 1,
                    .provideHost = [this](engine::Runtime& runtime) { host.ProvideTo(runtime); },
                    .links = links,
                    .server = sim::Network::Address(),
                    .transport = port,
                    .http = port},
              sim::GameCatalogue(), Settings{}) {}

    // Runs the app until a frame of its first screen has been captured.
    engine::Bytes Capture() {
        engine::Runtime& runtime = app.GetRuntime();
        engine::Bytes png;
        // The canvas may not exist yet at the first calls. The exchange is reached only once it
        // does, so exactly one capture starts however many frames follow.
        const engine::Subscription capturing = runtime.onBetweenFrames.Subscribe([&] {
            auto* canvas = runtime.Find<ui::Canvas>();
            if (canvas != nullptr && !std::exchange(started, true)) {
                canvas->Run(CaptureAndQuit(&runtime, &png));
            }
        });
        host.Run(runtime);
        return png;
    }

    // Members are initialised in this order, so the driver hint is set before the host is built.
    SDL_bool hidden;
    engine::Host host;
    sim::World world;
    sim::NetworkPort& port = world.GetNetwork().AddPort();
    engine::MemoryFileStore files;
    platform::RecordingLinkOpener links;
    // Declared after the world, files, links and port that it is given, so it is destroyed before
    // them.
    App app;
    bool started = false;
};

TEST(WindowShapeTest, AWindowOfAnyShapeShowsThePortraitGameBetweenBars) {
    constexpr float kTolerance = 0.01F;
    // For 1280x720 the height limits the picture: 720 * 3/5 = 432 wide. For 300x900 the width
    // does: 300 * 21/9 = 700 high.
    const struct {
        std::string size;
        ui::Vec2 canvas;
        int shownWidth;
        int shownHeight;
    } cases[] = {
        {"700x500", {GUIBaseClass::width, 2000}, 300, 500},
        {"1280x720", {GUIBaseClass::width, 2000}, 432, 720},
        {"300x900", {GUIBaseClass::width, 2800}, 300, 700},
        {"540x960", {GUIBaseClass::width, GUIBaseClass::width * 16 / 9}, 540, 960},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.size);
        StartedApp started(each.size);
        const std::optional<ui::Bitmap> shown = ui::DecodePng(started.Capture());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->width, each.shownWidth);
        EXPECT_EQ(shown->height, each.shownHeight);

        engine::Runtime& runtime = started.app.GetRuntime();
        const ui::Vec2 canvas = runtime.Use<ui::Canvas>().Size();
        EXPECT_NEAR(canvas.x, each.canvas.x, kTolerance);
        EXPECT_NEAR(canvas.y, each.canvas.y, kTolerance);
        const auto& grid = runtime.Shared<Constants>();
        EXPECT_NEAR(grid.width, each.canvas.x, kTolerance);
        EXPECT_NEAR(grid.height, each.canvas.y, kTolerance);
    }
}

}  // namespace
}  // namespace baloot
