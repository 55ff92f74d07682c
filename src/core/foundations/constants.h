#pragma once

#include <array>
#include <string>

namespace engine {
class Runtime;
}

namespace baloot {

// The game's tunables and the layout grid, reached with Shared<Constants>(). Times are in seconds.
class Constants {
public:
    // What a game costs and what winning it pays, by stake index.
    static constexpr std::array bets{300, 500, 1'000, 10'000, 50'000, 100'000};
    static constexpr std::array rewards{500, 1'000, 2'500, 30'000, 180'000, 400'000};
    static constexpr int impressionLimit = 5;
    static constexpr float scoreScreenWaitTimeLimit = 8;

    explicit Constants(engine::Runtime& runtime);

    // Builds the layout grid for a canvas of that size.
    void Calculate(float screenWidth, float screenHeight);

    // The backend's title data may replace these four at login.
    float localWaitTimeLimit = 15;
    float serverWaitTimeLimit = 20;
    int rewardedVideoLimit = 10;
    std::string supportEmail;

    float width = 0;
    float height = 0;
    // Entry k is k percent of the usable width, which is at most 60 percent of the height.
    std::array<float, 100> widths{};
    // Entry k is k percent of the height.
    std::array<float, 100> heights{};
    std::array<int, 6> fontSize{};
};

}  // namespace baloot
