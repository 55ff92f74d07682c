/*
 * Checks the players in the seats, from single bot decisions up to whole games. The first two
 * tests hand cards straight to the bot's bidding and playing functions, one table row to a case.
 * The other two seat a user and three bots through UserAndBots on a headless device: one has a
 * referee judge recorded games, the other looks at what the user seat declares for the projects
 * ticked at its table.
 */
#include <gtest/gtest.h>

#include "core/seats/ai_player_manager.h"
#include "core/seats/bot_strategy.h"
#include "core/seats/player_manager.h"
#include "headless/headless_game.h"
#include "headless/quiet_table.h"
#include "headless/referee.h"
#include "support/cards.h"

namespace baloot {
namespace {

using namespace support::seats;
using enum BidType;
using enum ProjectType;
using support::CardOf;
using support::Cards;

Seats UserAndBots(bool alwaysPass) {
    Seats seats;
    for (auto& seat : seats) {
        seat = std::make_shared<AIPlayerManager>("bot", "Bot", "1", "", true, alwaysPass);
    }
    seats[SOUTH] = std::make_shared<PlayerManager>("me", "Me", "1", "", false);
    return seats;
}

TEST(Bot, Bids) {
    // Each row gives the hand, the revealed card, the allowed bids and the expected bid. The two
    // rows with A♠ 10♠ A♣ differ in the revealed card alone: over K♥ the bot takes SUN, over J♥ it
    // passes.
    const std::tuple<const char*, const char*, BidList, BidType> cases[] = {
        {"9♥", "J♥", {HOKOM, SUN, PASS}, HOKOM},
        {"9♥", "A♥", {HOKOM, SUN, PASS}, HOKOM},
        {"K♥ A♠ A♣ A♦", "A♥", {HOKOM, SUN, PASS}, PASS},
        {"9♥", "J♥", {CONFIRM, SUN}, CONFIRM},
        {"9♥ J♥ 9♣ 10♣", "7♥", {SHOKOM, SUN, PASS}, PASS},
        {"9♣ A♣", "7♥", {SHOKOM, SUN, PASS}, SHOKOM},
        {"9♣ A♣", "7♥", {CHOOSE, SUN}, CHOOSE},
        {"9♠ A♠ 9♣ A♣", "7♥", {CLUBS, DIAMONDS, SPADES}, CLUBS},
        // A bot that takes over another player's bid may hold nothing worth naming.
        {"J♥ 9♥ Q♠", "7♥", {CLUBS, DIAMONDS, SPADES}, SPADES},
        {"A♠ 10♠ A♣", "K♥", {PASS, SUN}, SUN},
        {"A♠ 10♠ A♣", "J♥", {PASS, SUN}, PASS},
        {"J♥ 9♥ A♥", "10♥", {PASS, THREE}, PASS},
    };
    engine::Random random(1);
    for (const auto& [hand, revealed, allowed, bid] : cases) {
        EXPECT_EQ(PlaceBid(Cards(hand), allowed, CardOf(revealed), random), bid) << hand;
    }
}

TEST(Bot, PlaysASafeWinnerOrItsLowestCard) {
    // In the first row K♠ beats Q♠ and the last seat's 9♠, so A♠ is saved. Against 10♠, which
    // outranks K♠, it takes A♠. With hearts as trump and 7♥ in the last seat, no spade is sure to
    // win, so the lowest goes.
    const struct {
        ContractType type;
        const char* trick;
        const char* allowed;
        const char* lastSeatHolds;
        const char* played;
    } cases[] = {
        {ContractType::SUN, "7♠ Q♠", "8♠ K♠ A♠", "9♠", "K♠"},
        {ContractType::SUN, "7♠ Q♠", "8♠ K♠ A♠", "10♠", "A♠"},
        {ContractType::HEARTS, "7♠ Q♠", "K♠ 8♠ A♠", "7♥", "8♠"},
        {ContractType::SUN, "7♠ Q♠", "7♣ A♦ 7♦", "9♠", "7♦"},
        {ContractType::HEARTS, "7♠ J♥", "A♦ 7♥", "9♠", "A♦"},
    };
    for (const auto& [type, cards, allowed, lastSeatHolds, played] : cases) {
        Trick trick(Contract::BidBy(SOUTH, type), SOUTH);
        trick.Add(Cards(cards));
        PerSeat<Hand> hands;
        // SOUTH opened and two cards lie, so WEST plays right after the seat that is asked.
        hands[WEST] = Cards(lastSeatHolds);
        EXPECT_EQ(SafeWinnerOrLowest(Cards(allowed), trick, hands), CardOf(played)) << allowed;
    }
}

TEST(Seats, AUserAndThreeBotsFinishLawfulGames) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const bool alwaysPass = seed % 2 == 0;
        sim::QuietTable table;
        sim::HeadlessGame device(table, seed);
        sim::GameRecord record;
        // Hooked up before Start, so that saves made while the game begins are recorded too.
        device.onSave = [&](const GameState& state) { record.snapshots.push_back(state); };
        device.Start(UserAndBots(alwaysPass), {.PlayerState = PlayerStates::NEWDEAL});
        device.RunToEnd();
        record.score = device.Game().Score();
        EXPECT_NO_THROW(sim::Referee(record)) << seed;
        for (const GameState& state : record.snapshots) {
            // When the bots always pass, a contract can have come from nobody but SOUTH.
            if (alwaysPass && state.CurrentContract.IsAvailable) {
                ASSERT_EQ(state.CurrentContract.OriginalBidder, SOUTH);
            }
        }
    }
}

struct TickingTable : sim::QuietTable {
    engine::Task<std::vector<ProjectType>> AskForProjects() override { co_return ticked; }

    std::vector<ProjectType> ticked;
};

TEST(UserSeat, DeclaresOnlyWhatItHoldsAndIsJudgedOnIt) {
    using Verdict = sim::HeadlessGame::Verdict;
    constexpr const char* kSira = "7♥ 8♥ 9♥";
    constexpr const char* kFiftyAndSira = "7♣ 8♣ 9♣ 10♣ 7♥ 8♥ 9♥";
    // The long hand holds four clubs in a row, a 50, and three hearts in a row, a SIRA, which is
    // ticked as Project_20. A second tick for the one SIRA is dropped without complaint, while a
    // tick for a 100 that is not held is dropped and judged invalid. A hand without projects gets
    // no verdict.
    const struct {
        const char* hand;
        std::vector<ProjectType> ticked;
        const char* declared;
        std::vector<Verdict> verdicts;
    } cases[] = {
        {kFiftyAndSira, {Project_20, Project_50}, "1X SIRA 1X 50", {Verdict{}}},
        {kSira, {Project_20, Project_20}, "1X SIRA", {Verdict{}}},
        {kFiftyAndSira, {}, "", {{.ignored = true}}},
        {kFiftyAndSira, {Project_20, Project_100}, "1X SIRA", {{.invalid = true}}},
        {kFiftyAndSira, {Project_20, Project_20, Project_50}, "", {{.invalid = true}}},
        {"7♥", {Project_400}, "", {}},
    };
    for (const auto& [hand, ticked, declared, verdicts] : cases) {
        SCOPED_TRACE(testing::PrintToString(ticked));
        TickingTable table;
        table.ticked = ticked;
        sim::HeadlessGame device(table, 1);
        GameManager& game = device.Game();
        game.SetGameManager(UserAndBots(true));

        const auto asked =
            game.Run(game[SOUTH].AskForProjects(Cards(hand).FindAvailableProjects({})));
        EXPECT_EQ(Text(asked.Answer().value()), declared);
        EXPECT_EQ(device.verdicts, verdicts);
    }
}

}  // namespace
}  // namespace baloot
