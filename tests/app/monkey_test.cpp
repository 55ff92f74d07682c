/*
 * Runs three monkey games on three threads from seed 1, expecting RunBatch to return 0.
 */
#include <gtest/gtest.h>

#include "sim/monkey_game.h"

namespace baloot {
namespace {

TEST(MonkeySimulation, FindsAWayOutOfEveryScreenAndNoUnaskedQuit) {
    EXPECT_EQ(sim::RunBatch({.games = 3, .seed = 1, .threads = 3}, sim::PlayMonkeyGame), 0);
}

}  // namespace
}  // namespace baloot
