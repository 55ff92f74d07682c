#include <benchmark/benchmark.h>

#include <optional>

#include "app/asset_folder.h"
#include "engine/host/offscreen.h"
#include "shell/catalogue/catalogue.h"
#include "sim/world.h"

namespace {

constexpr engine::PixelSize kPhone{720, 1280};

// What the first frame of a start needs: the catalogue, then the pictures and glyphs of the first
// screen in a renderer that has none yet. The renderer's own start is left out.
void FirstScreenLoad(benchmark::State& state) {
    sim::World world;
    const sim::Device& device = world.AddDevice();
    world.Step();
    std::optional<engine::Offscreen> screen;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        screen.reset();
        screen.emplace(kPhone);
        state.ResumeTiming();
        benchmark::DoNotOptimize(baloot::Catalogue::Load(baloot::AssetFolder()));
        benchmark::DoNotOptimize(screen->Render(device.GetCanvas()));
    }
}
BENCHMARK(FirstScreenLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
