#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include "engine/host/offscreen.h"
#include "engine/runtime/scene_object.h"
#include "engine/ui/canvas.h"
#include "shell/ui_manager.h"
#include "sim/training_game.h"
#include "sim/world.h"

namespace {

constexpr float kFrameTime = 1.0F / 60;
// The first five cards of every seat take four seconds.
constexpr int kFramesOfDealing = 240;

void DealAgain(sim::Device& device) {
    device.Shell().GetHomeScreen(true, false);
    sim::OpenTraining(device);
}

struct Drawing {
    int mostDrawCalls = 0;
    double drawnShare = 0;  // Of the screen in a frame, on average.
};

Drawing DrawDealing(sim::Device& device) {
    constexpr engine::PixelSize kScreen{270, 480};
    engine::Offscreen screen(kScreen);
    DealAgain(device);
    Drawing drawing;
    for (int frame = 0; frame < kFramesOfDealing; ++frame) {
        device.RunFrame(kFrameTime);
        screen.Render(device.GetCanvas());
        drawing.mostDrawCalls = std::max(drawing.mostDrawCalls, screen.DrawCalls());
        drawing.drawnShare += static_cast<double>(screen.DrawnArea()) /
                              (kScreen.width * kScreen.height) / kFramesOfDealing;
    }
    return drawing;
}

// The app's own work for one frame of dealing: its routines, the layout and the draw list.
void TableFrame(benchmark::State& state) {
    sim::World world({.frameTime = kFrameTime});
    sim::Device& device = world.AddDevice();
    device.SignIn();
    ui::DrawList frame;
    int frames = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        if (frames++ % kFramesOfDealing == 0) {
            state.PauseTiming();
            DealAgain(device);
            state.ResumeTiming();
        }
        device.RunFrame(kFrameTime);
        device.GetCanvas().BuildDrawList(frame);
        benchmark::DoNotOptimize(frame);
    }
    const Drawing drawing = DrawDealing(device);
    state.counters["draw_calls"] = drawing.mostDrawCalls;
    state.counters["drawn_share"] = drawing.drawnShare;
}
BENCHMARK(TableFrame)->Unit(benchmark::kMicrosecond)->Iterations(50 * kFramesOfDealing);

struct Footprint {
    double objects;
    double heapBytes;
};

// What a real device would not hold in memory is dropped first: the record of the sounds, and the
// pictures of the score sheets. The record of opened links stays, at about 80 bytes a game.
Footprint Measure(sim::Device& device) {
    device.Hardware().played = std::vector<int>();
    device.Hardware().stopped = std::vector<int>();
    std::erase_if(device.Files().files,
                  [](const auto& file) { return file.first.ends_with(".png"); });
    return {static_cast<double>(device.GetRuntime().Scene().CountTree()),
            static_cast<double>(mallinfo2().uordblks)};
}

// Whole training games in one run of the app, and what each leaves behind once caches are warm.
void TrainingGame(benchmark::State& state) {
    constexpr int kWarmUpGames = 10;
    sim::World world({.frameTime = 1.0F / 20});
    sim::Device& device = world.AddDevice();
    device.SignIn();
    for (int game = 0; game < kWarmUpGames; ++game) sim::PlayTrainingToTheEnd(device);

    const Footprint before = Measure(device);
    for ([[maybe_unused]] const auto iteration : state) sim::PlayTrainingToTheEnd(device);
    const Footprint after = Measure(device);
    state.counters["objects_kept"] = {after.objects - before.objects,
                                      benchmark::Counter::kAvgIterations};
    state.counters["bytes_kept"] = {after.heapBytes - before.heapBytes,
                                    benchmark::Counter::kAvgIterations};
}
BENCHMARK(TrainingGame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
