/*
 * Plays whole training games by taps on a simulated device and checks the table after each step of
 * the world. A TrainingSession owns its world and interrupts the player now and then with the back
 * key, which may end in leaving the game and opening another. PlayTrainingToTheEnd has no such
 * interruptions and works in a world that its caller owns. The choices are drawn from seeded
 * generators, so a game can be repeated.
 */
#include "sim/training_game.h"

#include <array>

#include "core/foundations/lists.h"
#include "services/saved_game/save_load_manager.h"
#include "shell/ui_manager.h"
#include "sim/table_check.h"
#include "sim/tapping_player.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::MessageText;
using baloot::Screens;

// 1/20 stands twice, to be drawn as often as the other two together.
constexpr std::array kFrameTimes = {1.0F / 60, 1.0F / 30, 1.0F / 20, 1.0F / 20};
constexpr std::array kAspectRatios = {9.0F / 16, 9.0F / 19.5F, 3.0F / 4};
constexpr Habits kHabits{.passChance = 0.3F,
                         .daydreamChance = 0.03F,
                         .ignoreNoticeChance = 0.3F,
                         .falseProjectChance = 0.1F};

constexpr float kLongestSpellWithoutBackKey = 400;
constexpr float kLongestHesitation = 5;
constexpr float kLeaveChance = 0.4F;
constexpr int kMostRestarts = 2;
constexpr double kLongestGame = 4 * 60 * 60;

// Members are destroyed in reverse order, so the check and the player go before the world that
// holds their device.
class TrainingSession {
public:
    TrainingSession(BatchGame& game, const WorldOptions& options)
        : world(options),
          device(world.AddDevice()),
          player(device, world.GetRandom().Bits(), kHabits),
          check(device),
          game(game) {}

    void Play() {
        device.SignIn();
        OpenTraining(device);
        PlanInterruption(kLongestSpellWithoutBackKey);
        while (!device.IsShown(Screens::GAMEOVER)) {
            if (world.Now() > kLongestGame) throw Failure("the game does not end");
            if (world.Now() >= nextInterruption) Interrupt();
            Step();
        }
        world.WaitUntil("the way home", [this] { return device.IsShown(Screens::HOME); });
        // One more step at home lets the check see the table that was left.
        Step();
    }

private:
    void Step() {
        world.Step();
        if (!device.Failures().empty()) throw Failure(device.Failures().front());
        check.Step();
        if (game.IsRecording()) RecordSave();
        player.Step();
    }

    void PlanInterruption(float longest) {
        nextInterruption = world.Now() + world.GetRandom().Between(0, longest);
    }

    // The back key closes what lies over the table, or asks whether to leave. A question that is
    // on its way out after an answer takes no other: a tap on it does nothing.
    void Interrupt() {
        const bool isAsking = device.Shell().CurrentScreen() == Screens::MESSAGE &&
                              device.FindText(device.Text(MessageText::LeaveTraining));
        if (!isAsking) {
            device.PressBack();
            const bool asked = device.Shell().CurrentScreen() == Screens::MESSAGE;
            // Once the question is up, its answer is due within 5 s instead of 400.
            PlanInterruption(asked ? kLongestHesitation : kLongestSpellWithoutBackKey);
            return;
        }
        const bool leaves = restarts < kMostRestarts && world.GetRandom().Chance(kLeaveChance);
        const auto answer = leaves ? baloot::UiText::Yes : baloot::UiText::No;
        // A failed tap plans nothing, so nextInterruption stays in the past and the next step
        // tries again.
        if (!device.TryTap(device.FindText(device.Text(answer)))) return;
        if (leaves) StartAgain();
        PlanInterruption(kLongestSpellWithoutBackKey);
    }

    void StartAgain() {
        ++restarts;
        // The check has to see the left table before the next game fills it again.
        check.Step();
        OpenTraining(device);
    }

    void RecordSave() {
        const engine::Bytes& saved = device.Files().files.at(baloot::SaveLoadManager::kSavedGame);
        if (saved != lastSave) game.Record(lastSave = saved);
    }

    World world;
    Device& device;
    TappingPlayer player;
    TableCheck check;
    BatchGame& game;
    double nextInterruption = 0;
    int restarts = 0;
    engine::Bytes lastSave;
};

}  // namespace

void OpenTraining(Device& device) {
    device.Tap("offlineBtnGO");
    device.WaitFor(Screens::GAME);
}

void PlayTrainingToTheEnd(Device& device) {
    World& world = device.GetWorld();
    OpenTraining(device);
    TappingPlayer player(device, world.GetRandom().Bits());
    TableCheck check(device);
    const auto isHome = [&] {
        // WaitUntil evaluates this before each step of the world, so the check and the player get
        // their turn once a frame, in that order.
        check.Step();
        player.Step();
        return device.IsShown(Screens::HOME);
    };
    world.WaitUntil("the end of the game", isHome, kLongestGame);
}

void PlayTrainingGame(BatchGame& game) {
    engine::Random random(game.Seed());
    // Braced initialisers are evaluated from left to right, so these draws keep one order and a
    // seed gives the same options.
    const WorldOptions options{.seed = random.Bits(),
                               .aspectRatio = baloot::RandomElement(kAspectRatios, random),
                               .frameTime = baloot::RandomElement(kFrameTimes, random)};
    TrainingSession(game, options).Play();
}

}  // namespace sim
