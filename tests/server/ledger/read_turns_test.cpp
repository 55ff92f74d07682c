#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "server/ledger/read_turns.h"

namespace server {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class ReadTurnsTest : public testing::Test {
protected:
    void Wait(const std::string& address, int count) {
        for (int number = 0; number < count; ++number) {
            turns.Wait(address, [this, address, number] {
                started.push_back(address + std::to_string(number));
            });
        }
    }

    // How many reads each stretch started, until none waits.
    std::vector<std::size_t> Stretches() {
        std::vector<std::size_t> sizes;
        for (bool more = true; more;) {
            const std::size_t before = started.size();
            more = turns.RunStretch();
            sizes.push_back(started.size() - before);
        }
        return sizes;
    }

    ReadTurns turns;
    std::vector<std::string> started;
};

// A crowd's burst is read a stretch at a time, and an address that waits behind it is read in the
// first one, since the addresses take turns.
TEST_F(ReadTurnsTest, ABurstIsReadInBoundedStretchesAndEachAddressInTurn) {
    constexpr std::size_t kStretch = ReadTurns::kReadsInAStretch;
    Wait("crowd", 2 * kStretch + 3);
    Wait("player", 2);
    Wait("friend", 1);

    EXPECT_THAT(Stretches(), ElementsAre(kStretch, kStretch, 6));
    EXPECT_THAT(started, SizeIs(2 * kStretch + 6));
    EXPECT_THAT(std::vector(started.begin(), started.begin() + 6),
                ElementsAre("crowd0", "player0", "friend0", "crowd1", "player1", "crowd2"));
    EXPECT_EQ(started.back(), "crowd" + std::to_string(2 * kStretch + 2)) << "in their order";
    EXPECT_TRUE(turns.Empty());
}

// A socket that speaks again as soon as it is read waits again, and still no stretch is longer.
TEST_F(ReadTurnsTest, AReadThatWaitsAgainWhileItRunsTakesALaterTurn) {
    std::function<void()> chatter = [&] {
        started.push_back("chatter");
        turns.Wait("chatter", chatter);
    };
    turns.Wait("chatter", chatter);
    Wait("player", 1);

    EXPECT_TRUE(turns.RunStretch());
    EXPECT_THAT(started, SizeIs(ReadTurns::kReadsInAStretch));
    EXPECT_EQ(started[1], "player0");
    EXPECT_TRUE(turns.RunStretch());
    EXPECT_THAT(started, SizeIs(2 * ReadTurns::kReadsInAStretch));
}

}  // namespace
}  // namespace server
