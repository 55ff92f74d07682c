#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "engine/ui/canvas.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/online/online_player.h"
#include "sim/online/referee.h"
#include "sim/world.h"

namespace baloot {

// People at home who want a classic game. While they play, referees judge every step.
class OnlineFixture : public testing::Test {
protected:
    static constexpr int kStartCoins = 4000;
    static constexpr int kLowestStake = 300;

    explicit OnlineFixture(server::Config config = {})
        : world({.server = std::move(config), .frameTime = 0.1F}) {}
    ~OnlineFixture() override { EXPECT_EQ(world.Failures(), std::vector<std::string>{}); }

    // Each device has an address of its own unless one is given.
    sim::Device& AddPerson(const std::string& address = {}) {
        sim::Device& device = world.AddDevice();
        if (!address.empty()) device.Port().SetAddress(address);
        device.SignIn();
        referees.emplace_back(device, players.emplace_back(device, players.size()), games);
        return device;
    }

    static NetworkManager& Network(const sim::Device& device) {
        return device.Get<NetworkManager>();
    }

    // The devices take their places in the order in which they were added, so the first is master.
    void EnterRoom() {
        for (sim::Device& device : world.Devices()) {
            device.GetCanvas().Drag({}, {-300, 0});
            device.Tap("classicBtnGO");
            device.Tap("startGO");
            world.WaitUntil("the room", [&] { return Network(device).IsInRoom(); });
        }
    }

    void StartGame() {
        EnterRoom();
        PlayUntilTurn(world.Devices().back(), 1);
    }

    void PlayUntil(const std::function<bool()>& condition, double seconds = 300) {
        const auto step = [&] {
            for (std::size_t index = 0; index < players.size(); ++index) {
                if (&world.Devices()[index] == cheat) continue;
                referees[index].Step(healthySince);
                players[index].Step();
            }
            return condition();
        };
        world.WaitUntil("the game to go on", step, seconds);
    }

    void PlayUntilTurn(const sim::Device& device, platform::Turn turn) {
        PlayUntil([&] { return Network(device).GetTurn() >= turn; }, 120.0 * turn);
    }

    void PlayFor(double seconds) {
        const double end = world.Now() + seconds;
        PlayUntil([&] { return world.Now() >= end; }, seconds + 1);
    }

    void WaitForMessage(const sim::Device& device, const std::string& text) {
        world.WaitUntil(text,
                        [&] { return device.IsShown(Screens::HOME) && device.FindText(text); });
    }

    sim::World world;
    // Nobody plays at this device or judges it.
    const sim::Device* cheat = nullptr;
    double healthySince = 0;

private:
    sim::GameHistories games;
    std::deque<sim::OnlinePlayer> players;
    std::deque<sim::Referee> referees;
};

}  // namespace baloot
