#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/host/offscreen.h"
#include "engine/ui/canvas.h"
#include "screens/table/score_screen.h"
#include "sim/scenes/scenes.h"
#include "sim/world.h"

namespace {

using Timer = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0F / 60;
constexpr engine::PixelSize kPhone{720, 1280};
constexpr int kRepeats = 20;

// Takes the device's pictures as the window does.
struct OffscreenCapture final : engine::ScreenCapture {
    OffscreenCapture(engine::Offscreen& screen, const ui::Canvas& canvas)
        : screen(screen), canvas(canvas) {}

    engine::Task<engine::Bytes> CapturePng() override { return screen.CapturePng(canvas); }

    engine::Offscreen& screen;
    const ui::Canvas& canvas;
};

double Milliseconds(Timer::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// On average.
template <class Work>
double MillisecondsOf(Work work) {
    const Timer::time_point start = Timer::now();
    for (int repeat = 0; repeat < kRepeats; ++repeat) work();
    return Milliseconds(Timer::now() - start) / kRepeats;
}

void StageFullScoreSheet(sim::Device& device) {
    const auto scenes = sim::AllScenes();
    const auto scene = std::ranges::find(scenes, "score-full", &sim::Scene::name);
    if (scene == scenes.end()) throw std::logic_error("there is no full score sheet to stage");
    scene->stage(device);
}

// And forgets it.
bool PictureWasWritten(sim::Device& device) {
    return std::erase_if(device.Files().files,
                         [](const auto& file) { return file.first.ends_with(".png"); }) > 0;
}

// The frame in which the score sheet's picture is taken, against a frame without one, the drawing
// and reading of the pixels alone, as a capture does it over a frame already drawn and as it does
// it afresh, and the encoding that the frame must not wait for.
void ScoreSheetPicture(benchmark::State& state) {
    sim::World world({.frameTime = kFrameTime});
    sim::Device& device = world.AddDevice();
    StageFullScoreSheet(device);
    engine::Offscreen screen(kPhone);
    OffscreenCapture capture(screen, device.GetCanvas());
    device.GetRuntime().Provide<engine::ScreenCapture>(capture);
    auto& sheet = device.Get<baloot::ScoreScreen>();
    const auto takePicture = [&] {
        sheet.shareScreenshot();
        device.RunFrame(kFrameTime);
    };
    const auto awaitPicture = [&] {
        while (!PictureWasWritten(device)) device.RunFrame(kFrameTime);
    };
    takePicture();  // The textures are made once.
    awaitPicture();

    for ([[maybe_unused]] const auto iteration : state) {
        takePicture();
        state.PauseTiming();
        awaitPicture();
        state.ResumeTiming();
    }

    ui::Bitmap pixels;
    state.counters["plain_frame_ms"] = MillisecondsOf([&] { device.RunFrame(kFrameTime); });
    state.counters["pixels_ms"] =
        MillisecondsOf([&] { pixels = screen.Render(device.GetCanvas()); });
    state.counters["whole_pixels_ms"] =
        MillisecondsOf([&] { pixels = screen.RenderWhole(device.GetCanvas()); });
    state.counters["encoding_ms"] = MillisecondsOf(
        [&] { benchmark::DoNotOptimize(ui::EncodePng(pixels, ui::PngChannels::Rgb)); });
}
BENCHMARK(ScoreSheetPicture)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
