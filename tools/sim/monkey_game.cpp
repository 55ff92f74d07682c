#include "sim/monkey_game.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/foundations/lists.h"
#include "engine/runtime/scene_object.h"
#include "services/saved_game/save_load_manager.h"
#include "shell/ui_manager.h"
#include "sim/monkey.h"
#include "sim/world.h"

namespace sim {
namespace {

constexpr std::array kFrameTimes = {1.0F / 60, 1.0F / 30, 1.0F / 20, 1.0F / 20};
constexpr std::array kAspectRatios = {9.0F / 16, 9.0F / 19.5F, 3.0F / 4};

constexpr double kRunLength = 10 * 60;
// A screen has no way out when it stays that long, and back is pressed that often, without a
// change.
constexpr double kLongestStandstill = 60;
constexpr int kBackPressesInVain = 5;
// Screens are built once and kept, so with the same ones built the scene at rest on the home screen
// keeps its size, give or take a few rows of a list. Grown that often without ever shrinking, it
// grows without bound.
constexpr int kGrowths = 8;
constexpr double kSecondsToSettle = 1;

// A bit for each screen that has been built.
std::uint32_t BuiltScreens(const baloot::UIManager& shell) {
    std::uint32_t built = 0;
    for (int screen = 0; screen <= static_cast<int>(baloot::Screens::BUSY); ++screen) {
        if (shell.RootOf(static_cast<baloot::Screens>(screen))) built |= 1U << screen;
    }
    return built;
}

class MonkeySession {
public:
    MonkeySession(BatchGame& game, const WorldOptions& options)
        : world(options),
          device(world.AddDevice()),
          monkey(device, world.GetRandom().Bits()),
          game(game) {}

    void Play() {
        while (world.Now() < kRunLength) {
            world.Step();
            if (!device.Failures().empty()) {
                throw Failure(device.Failures().front() + " after " + monkey.Recent());
            }
            if (!device.IsRunning()) StartAgain();
            WatchStandstill();
            WatchGrowth();
            if (game.IsRecording()) RecordSave();
            monkey.Step();
        }
    }

private:
    void StartAgain() {
        if (!monkey.ConfirmedQuitting()) {
            throw Failure(fmt::format("the app quit unasked at {:.1f} s after {}", world.Now(),
                                      monkey.Recent()));
        }
        device.Start();
        homeScenes.clear();
    }

    void WatchStandstill() {
        std::string shown = device.Describe();
        if (shown != lastShown) {
            lastShown = std::move(shown);
            shownSince = world.Now();
            backPressesBefore = monkey.BackPresses();
        } else if (world.Now() - shownSince < kLongestStandstill) {
            return;
        } else if (monkey.BackPresses() - backPressesBefore < kBackPressesInVain) {
            monkey.Fidget();
        } else {
            throw Failure(fmt::format("no way out of {} since {:.1f} s, after {}", shown,
                                      shownSince, monkey.Recent()));
        }
    }

    // Once for each return to the home screen alone.
    void WatchGrowth() {
        const bool atHome =
            lastShown == "HomeScreen" && world.Now() - shownSince >= kSecondsToSettle;
        const bool arrived = atHome && !wasAtHome;
        wasAtHome = atHome;
        if (!arrived) return;
        HomeScene& scene = homeScenes[BuiltScreens(device.Shell())];
        const std::size_t objects = device.GetRuntime().Scene().CountTree();
        if (objects < scene.objects) scene.growths = 0;
        if (objects > scene.objects && scene.objects > 0) ++scene.growths;
        scene.objects = objects;
        if (scene.growths >= kGrowths) {
            throw Failure(fmt::format("the scene at home keeps growing, to {} objects at {:.1f} s",
                                      objects, world.Now()));
        }
    }

    void RecordSave() {
        const auto saved = device.Files().Read(baloot::SaveLoadManager::kSavedGame);
        if (saved && *saved != lastSave) game.Record(lastSave = *saved);
    }

    struct HomeScene {
        std::size_t objects = 0;
        // Since it last shrank.
        int growths = 0;
    };

    World world;
    Device& device;
    Monkey monkey;
    BatchGame& game;
    engine::Bytes lastSave;
    std::string lastShown;
    double shownSince = 0;
    int backPressesBefore = 0;
    bool wasAtHome = false;
    std::map<std::uint32_t, HomeScene> homeScenes;
};

}  // namespace

void PlayMonkeyGame(BatchGame& game) {
    engine::Random random(game.Seed());
    const WorldOptions options{.seed = random.Bits(),
                               .aspectRatio = baloot::RandomElement(kAspectRatios, random),
                               .frameTime = baloot::RandomElement(kFrameTimes, random)};
    MonkeySession(game, options).Play();
}

}  // namespace sim
