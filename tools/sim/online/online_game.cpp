/*
 * Plays one online game with several simulated devices in one world. After each step of the world,
 * every device is attended in turn: its referee judges, a changed save is recorded, and then its
 * player acts. Faults, if chosen, strike after that. The loop ends once no device has anything
 * left to wait for, and a Failure from a referee ends it early.
 */
#include "sim/online/online_game.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

#include "core/foundations/lists.h"
#include "services/saved_game/save_load_manager.h"
#include "sim/online/faults.h"
#include "sim/online/online_player.h"
#include "sim/online/referee.h"
#include "sim/world.h"

namespace sim {
namespace {

constexpr std::array kFrameTimes = {0.05F, 0.1F, 0.1F, 0.2F};
constexpr Habits kHabits{.passChance = 0.5F, .daydreamChance = 0.02F, .falseProjectChance = 0.05F};
constexpr double kLongestGame = 6 * 60 * 60;

class OnlineSession {
public:
    // The order matters: a player needs a device that has signed in, a referee needs its player,
    // and the faults take the full list of players.
    OnlineSession(BatchGame& game, const WorldOptions& worldOptions, const OnlineOptions& options)
        : world(worldOptions), game(game), lastSaves(options.humans) {
        for (int human = 0; human < options.humans; ++human) world.AddDevice();
        for (Device& device : world.Devices()) {
            device.SignIn();
            players.emplace_back(device, world.GetRandom().Bits(), kHabits);
        }
        for (const OnlinePlayer& player : players) {
            // The number of referees so far is the index of the next device, so device 0 goes with
            // player 0 and so on.
            referees.emplace_back(world.Devices()[referees.size()], player, histories);
        }
        if (options.faults) faults.emplace(world, players, world.GetRandom().Bits());
    }

    void Play() {
        for (bool over = false; !over;) {
            if (world.Now() > kLongestGame) throw Failure("the game does not end");
            world.Step();
            over = true;
            for (std::size_t index = 0; index < players.size(); ++index) {
                // Attend stands left of the &&, so it runs for the remaining devices even after
                // one has answered no.
                over = Attend(index) && over;
            }
            if (faults) faults->Step();
        }
        // Faults can split the players over several channels, so a single history is demanded only
        // without them.
        if (!faults && histories.size() != 1) throw Failure("the players did not meet");
    }

private:
    // Answers whether there is nothing more to wait for on that device.
    bool Attend(std::size_t index) {
        const double healthySince = faults ? faults->HealthySince(index) : 0;
        try {
            referees[index].Step(healthySince);
        } catch (const std::exception& error) {
            throw Failure(fmt::format("device {} of {} at {:.1f} s: {}", index, players.size(),
                                      world.Now(), error.what()));
        }
        // The save is read before the player acts, so it belongs to the state that the referee has
        // just judged.
        if (game.IsRecording()) RecordSave(index);
        players[index].Step();
        // Infinity means that the device is off for good. Its referee could never be done, and
        // waiting for it would run into kLongestGame.
        return referees[index].IsDone() || std::isinf(healthySince);
    }

    void RecordSave(std::size_t index) {
        const auto saved = world.Devices()[index].Files().Read(baloot::SaveLoadManager::kSavedGame);
        // A save that stays the same for 100 steps is recorded once.
        if (saved && *saved != lastSaves[index]) game.Record(lastSaves[index] = *saved);
    }

    // Members are destroyed from the last to the first, so the world outlives all that refers to
    // its devices. The deques keep references to players and referees valid as they grow.
    World world;
    BatchGame& game;
    std::deque<OnlinePlayer> players;
    GameHistories histories;
    std::deque<Referee> referees;
    std::optional<Faults> faults;
    std::vector<engine::Bytes> lastSaves;
};

}  // namespace

void PlayOnlineGame(BatchGame& game, const OnlineOptions& options) {
    engine::Random random(game.Seed());
    const WorldOptions worldOptions{.seed = random.Bits(),
                                    .frameTime = baloot::RandomElement(kFrameTimes, random)};
    OnlineOptions chosen = options;
    // The upper bound is left out of the draw, so four seats give 1 to 4 humans.
    if (chosen.humans == 0) chosen.humans = random.Next(1, baloot::kSeatCount + 1);
    OnlineSession(game, worldOptions, chosen).Play();
}

}  // namespace sim
