/*
 * Drives real backend and social clients against the server on a simulated network, in one thread.
 * Ask starts a request and Await lets time pass until its Outcome is filled; Pass does the work,
 * advancing the network by a frame and then polling both clients of each player. Answers therefore
 * arrive while time passes, and a test that calls a client directly must call Pass itself. Launch,
 * Guest and Member each take a player one step further, from a bare device to a signed-in account.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/social/social_client.h"
#include "sim/network.h"

namespace server {

using platform::Done;
using platform::Result;
using platform::Status;

// Receives a request's result, which must come only once. Pass it with std::ref.
template <typename T>
struct Outcome {
    std::optional<Result<T>> result;

    void operator()(const Result<T>& received) {
        // A second answer fails the test here but still replaces the first.
        EXPECT_FALSE(result) << "answered twice";
        result = received;
    }
};

// A device's two clients, with a player who answers dialogs as told.
struct Player final : platform::SocialDialogs {
    Player(sim::NetworkPort& port, const std::string& deviceId)
        : port(port), deviceId(deviceId), backend(port), social(port, deviceId) {
        social.SetDialogs(this);
        backend.SetPushHandler([this](const platform::TextMap& data) { pushes.push_back(data); });
    }

    void AskDisplayName(std::function<void(std::optional<std::string>)> answer) override {
        ++namesAsked;
        // Answers before returning. An empty name stands for a player who gave none, so a test
        // sets name before it signs in.
        answer(name);
    }

    void PickRecipients(const platform::RequestDraft&, const std::vector<platform::Person>& friends,
                        std::function<void(std::vector<std::string>)> answer) override {
        offered = friends;
        answer(picks);
    }

    sim::NetworkPort& port;
    std::string deviceId;
    platform::BackendClient backend;
    platform::SocialClient social;
    std::string playerId;

    std::optional<std::string> name;
    std::vector<std::string> picks;
    int namesAsked = 0;
    std::vector<platform::Person> offered;
    std::vector<platform::TextMap> pushes;
};

// Players and the server on the simulated network.
class PlayersTest : public testing::Test {
protected:
    using Backend = platform::BackendClient;
    using Social = platform::SocialClient;
    using Statistics = std::map<std::string, int>;

    static constexpr double kFrame = 0.05;

    Player& Launch(const std::string& deviceId) {
        // A deque keeps its elements in place as it grows at the end, so the returned reference,
        // and the pointer that the social client holds to its Player, stay valid.
        return players.emplace_back(network.AddPort(), deviceId);
    }

    Player& Guest(const std::string& deviceId) {
        Player& player = Launch(deviceId);
        player.playerId = LogIn(player).value.playerId;
        return player;
    }

    // A guest who goes on to sign in to the social network, named after the device.
    Player& Member(const std::string& deviceId) {
        Player& player = Guest(deviceId);
        player.name = deviceId;
        EXPECT_TRUE(Ask<platform::SocialSession>(player.social, &Social::SignIn).Ok());
        return player;
    }

    Result<platform::Login> LogIn(Player& player) {
        return Ask<platform::Login>(player.backend, &Backend::LogInWithDevice, player.deviceId);
    }

    Status Store(Player& player, const std::vector<platform::Statistic>& statistics) {
        return Ask<Done>(player.backend, &Backend::StoreStatistics, statistics).status;
    }

    Statistics Stored(Player& player) {
        const auto result =
            Ask<std::vector<platform::Statistic>>(player.backend, &Backend::FetchStatistics);
        EXPECT_EQ(result.status, Status::Ok);
        Statistics statistics;
        for (const auto& [name, value] : result.value) statistics[name] = value;
        return statistics;
    }

    // Makes a request of a client and lets time pass until it has ended.
    template <typename T, typename Client, typename Operation, typename... Arguments>
    Result<T> Ask(Client& client, Operation operation, const Arguments&... arguments) {
        Outcome<T> outcome;
        (client.*operation)(arguments..., std::ref(outcome));
        // A client may answer only from Poll, so nothing can have arrived before the first Pass.
        EXPECT_FALSE(outcome.result) << "answered outside Poll";
        return Await(outcome);
    }

    template <typename T>
    Result<T> Await(Outcome<T>& outcome) {
        // Simulated seconds: a lost answer ends the test after 60 of them instead of looping for
        // ever.
        const double giveUp = network.Now() + 60;
        while (!outcome.result) {
            if (network.Now() > giveUp) throw std::runtime_error("a request never ended");
            Pass(kFrame);
        }
        return *outcome.result;
    }

    void Pass(double seconds) {
        // Half a frame less absorbs rounding in the summed clock: Pass(0.05) stops after one
        // frame, where a sum a hair short of the end would cost another.
        const double end = network.Now() + seconds - kFrame / 2;
        while (network.Now() < end) {
            network.Advance(kFrame);
            for (Player& player : players) {
                player.backend.Poll(kFrame);
                player.social.Poll(kFrame);
            }
        }
    }

    // Declared before the players, so that it outlives the ports to which they hold references.
    sim::Network network;
    std::deque<Player> players;
};

}  // namespace server
