#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/flow/experience_ledger.h"
#include "core/flow/game_manager.h"
#include "core/flow/match_link.h"
#include "core/flow/table_bridge.h"
#include "engine/runtime/file_store.h"

namespace sim {

// A device with the game alone on it: no shell, no network, and a virtual clock.
class HeadlessGame final : private baloot::MatchLink, private baloot::ExperienceLedger {
public:
    // How the user's projects were judged.
    struct Verdict {
        bool invalid = false;
        bool under = false;
        bool ignored = false;

        bool operator==(const Verdict&) const = default;
    };

    // The table must outlive this.
    HeadlessGame(baloot::TableBridge& table, std::uint64_t seed);

    void Start(baloot::Seats seats, baloot::GameState state);
    void Step(float seconds);
    // Throws std::runtime_error when a routine fails, or the game stops or never ends.
    void RunToEnd();

    bool IsRunning() const { return routine.IsRunning(); }
    baloot::GameManager& Game() { return baloot::GameManager::Instance(runtime); }
    engine::Runtime& GetRuntime() { return runtime; }

    // This device's place in the seating order.
    int playerIndex = 0;
    // Stands in for the saved game.
    std::function<void(const baloot::GameState&)> onSave;

    int disconnects = 0;
    std::vector<Verdict> verdicts;
    // The messages of the errors that ended routines.
    std::vector<std::string> failures;

private:
    int GetPlayerRemoteIndex() const override { return playerIndex; }
    void SaveGameState(const baloot::GameState& state) override;
    void Disconnect(bool /*force*/) override { ++disconnects; }
    // There is no room, so no move comes from one or goes to one.
    std::optional<baloot::TableMove> TakeMove(baloot::PlayerPosition) override { return {}; }
    void SendMove(baloot::PlayerPosition, const baloot::TableMove&) override {}
    bool DoesNeedHelp(baloot::PlayerPosition) const override { return true; }
    void ReloadPlayerInGame(baloot::PlayerPosition) override {}
    int MovesBehind() const override { return 0; }
    bool IsAlone() const override { return true; }
    std::uint64_t SharedSeed() const override { return 0; }
    void SettleGame(bool /*won*/) override {}

    void ResetTotalXPoints() override { verdicts.clear(); }
    void ProjectsXPPoints(bool invalid, bool under, bool ignored) override {
        verdicts.push_back({invalid, under, ignored});
    }

    engine::ManualClock clock;
    engine::MemoryFileStore files;
    engine::Runtime runtime;
    engine::Subscription recording;
    engine::RoutineGroup shell{runtime.GetScheduler()};
    engine::RoutineHandle routine;
};

}  // namespace sim
