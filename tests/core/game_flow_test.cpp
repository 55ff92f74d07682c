/*
 * Runs whole games without a display and checks what is saved, shown and reported. ScriptedSeat
 * answers for the players, WatchedTable notes what the table is told to show, and the fixture
 * collects every snapshot the game saves. A test starts a game from a chosen GameState, advances
 * time with RunUntil or Wait and then reads these records. The random games at the end use
 * recorded seeds instead of scripts: they are checked by the Referee, replayed, and resumed from
 * each snapshot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "headless/headless_game.h"
#include "headless/quiet_table.h"
#include "headless/referee.h"
#include "support/cards.h"

namespace baloot {
namespace {

using enum PlayerPosition;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Gives the answers that are left in a script, and then passes or plays its first allowed card.
class ScriptedSeat final : public IPlayerManager {
public:
    // One script is shared by all four seats, so the bids are used up in the order in which seats
    // are asked, whoever they are. A set card is answered by every seat on every turn and is not
    // consumed.
    struct Script {
        std::deque<BidType> bids;
        std::optional<Card> card;
        int cardsAsked = 0;
    };

    explicit ScriptedSeat(Script& script) : IPlayerManager("", "", "", "", true), script(script) {}

    engine::Task<BidType> AskForBidCR(Contract, BidList, Card, bool) override {
        // PASS must be among the offered bids once the script has run out, or the game stops with
        // an invalid bid.
        if (script.bids.empty()) co_return BidType::PASS;
        const BidType bid = script.bids.front();
        script.bids.pop_front();
        co_return bid;
    }
    engine::Task<ProjectList> AskForProjects(ProjectList allowed) override { co_return allowed; }
    engine::Task<PlayAction> PlayCard(Contract, CardsCollection allowed, Trick) override {
        ++script.cardsAsked;
        // The argument of value_or is evaluated even when a card is scripted, so allowed must not
        // be empty here.
        co_return Play(script.card.value_or(allowed.front()));
    }

private:
    Script& script;
};

// Keeps an ordered text log of the calls overridden here, while the rest of the table stays quiet.
// Tests clear it when they care only about what happens from some moment on.
struct WatchedTable : sim::QuietTable {
    void Note(Position seat, const std::string& what) {
        shown.push_back(std::string(ToString(seat)) + " " + what);
    }

    void GetHomeScreen(bool, bool) override { shown.emplace_back("home"); }
    void DealerPlayer(Position seat) override { Note(seat, "deals"); }
    void BiddingRoundAnnouncements(Position seat, bool first) override {
        Note(seat, first ? "first round" : "second round");
    }
    void OnPlayerBid(Position seat, const std::string& text) override { Note(seat, text); }
    void OnCardPlayed(Position seat, Position, Card card) override { Note(seat, card.ToString()); }
    engine::Routine GameOver(int, int, Seats) override {
        shown.emplace_back("game over");
        co_return;
    }

    std::vector<std::string> shown;
};

class GameFlow : public testing::Test {
protected:
    void Start(GameState state) {
        // Snapshots are added to those of an earlier Start, as nothing is cleared here. A test
        // that starts twice must clear saved itself if old entries could mislead it.
        device.onSave = [this](const GameState& snapshot) { saved.push_back(snapshot); };
        Seats seats;
        for (auto& seat : seats) seat = std::make_shared<ScriptedSeat>(script);
        device.Start(seats, std::move(state));
    }

    // With the deck unshuffled; SOUTH speaks first and the revealed card is the Queen of Clubs.
    void StartOrderedDeal(std::deque<BidType> bids) {
        script.bids = std::move(bids);
        Start(
            {.PlayerState = PlayerStates::NEWDEAL, .CardDeck = CardsCollection::FullDeckOfCards()});
    }

    // Returns a copy of the first matching snapshot. The saves are searched before time moves on,
    // so a state that was already saved is returned without a step. The frame limit turns a game
    // that got stuck into a failed test instead of an endless loop.
    GameState RunUntil(PlayerStates phase, int dealNumber = 0) {
        for (int frame = 0; frame < 10'000; ++frame) {
            for (const GameState& state : saved) {
                if (state.PlayerState == phase && state.DealNumber == dealNumber) return state;
            }
            device.Step(0.5F);
        }
        throw std::runtime_error("The phase was never saved");
    }

    void Wait(int seconds) {
        while (seconds-- > 0) device.Step(1);
    }

    // A finished third deal that is just about to be added up: before is the game score of
    // EastWest and won is what the deal brings it.
    static GameState Scored(int before, int won) {
        return {.PlayerState = PlayerStates::RESULT,
                .DealResult = {.DealPlayed = true, .EastWestScore = won},
                .EastWestFinalScore = before,
                .DealNumber = 3};
    }

    // The order of these members matters. The device is declared last and so destroyed first,
    // while the script, the saves and the table that its game refers to still exist.
    ScriptedSeat::Script script;
    std::vector<GameState> saved;
    WatchedTable table;
    sim::HeadlessGame device{table, 1};
};

TEST_F(GameFlow, WhenEverybodyPassesTheNextSeatDeals) {
    // Seat 2 is NORTH, who speaks first, and EAST before it is the dealer. After two rounds of
    // passes the deal moves on by one seat, so NORTH deals next. Passes of the second round are
    // shown as NONE.
    Start({.PlayerState = PlayerStates::NEWDEAL, .FirstPlayer = 2});
    RunUntil(PlayerStates::NEWDEAL, 1);
    EXPECT_THAT(
        table.shown,
        ElementsAre("EAST deals", "EAST first round", "NORTH PASS", "WEST PASS", "SOUTH PASS",
                    "EAST PASS", "EAST second round", "NORTH NONE", "WEST NONE", "SOUTH NONE",
                    "EAST NONE", "NORTH deals", "NORTH first round"));
    EXPECT_EQ(device.Game().Score(), PerTeam<int>{});
}

TEST_F(GameFlow, UnderAshkalTheRevealedCardGoesToThePartner) {
    // WEST is the fourth to speak, so its partner is EAST. The ordered deck gives three cards and
    // then two to each seat, which leaves index 20, the Q♣, as the revealed card. EAST takes it
    // and two more, K♣ and K♦, while the other seats take three.
    StartOrderedDeal({BidType::PASS, BidType::PASS, BidType::PASS, BidType::ASHKAL});
    const PerSeat<Hand> hands = RunUntil(PlayerStates::PLAYING).PlayerCards.value();
    EXPECT_EQ(hands[SOUTH].ToString(), "7♣ 7♦ 7♥ 10♣ 10♦ Q♦ Q♥ Q♠");
    EXPECT_EQ(hands[EAST].ToString(), "7♠ 8♣ 8♦ 10♥ 10♠ Q♣ K♣ K♦");
    EXPECT_EQ(hands[WEST].ToString(), "9♦ 9♥ 9♠ J♥ J♠ A♦ A♥ A♠");
}

TEST_F(GameFlow, AnAnswerThatWasNotOfferedStopsTheGame) {
    // Nobody can double before there is a contract, so the first answer already stops this game.
    StartOrderedDeal({BidType::DOUBLE});
    Wait(10);
    // In the ordered deal the 10♥ goes to EAST, so SOUTH, who leads, cannot play it. The failures
    // of both games end up in the same list.
    script.card = support::CardOf("10♥");
    StartOrderedDeal({BidType::SUN});
    Wait(30);
    EXPECT_THAT(device.failures, ElementsAre("Invalid bid: DOUBLE", "Invalid card: 10♥"));
    EXPECT_FALSE(device.IsRunning());
}

TEST_F(GameFlow, ADeckThatIsNotWholeIsNotPlayed) {
    CardsCollection deck = CardsCollection::FullDeckOfCards();
    // The deck still has 32 cards, but one is there twice and another is gone, so a check of its
    // size alone would not notice.
    deck[0] = deck[1];
    Start({.PlayerState = PlayerStates::BIDDING, .CardDeck = deck});
    EXPECT_EQ(device.disconnects, 1);
    EXPECT_TRUE(saved.empty());
}

TEST_F(GameFlow, TheGameEndsAbove151) {
    // 135 + 16 is exactly 151, which is not enough, and deal 4 begins. One point more makes 152
    // and ends the game.
    Start(Scored(135, 16));
    EXPECT_EQ(RunUntil(PlayerStates::NEWDEAL, 4).EastWestFinalScore, 151);

    Start(Scored(136, 16));
    device.RunToEnd();
    EXPECT_EQ(table.shown.back(), "game over");
}

TEST_F(GameFlow, AnAbandonedGameNeverGoesOn) {
    // The three moments lead to different continuations: a next deal, the end of the game at 150 +
    // 16, and a bidding round.
    const GameState betweenDeals = Scored(0, 16);
    const GameState beforeTheResult = Scored(150, 16);
    const GameState inTheBidding{.PlayerState = PlayerStates::NEWDEAL};
    for (const GameState& moment : {betweenDeals, beforeTheResult, inTheBidding}) {
        Start(moment);
        device.Game().AbandonGame();
        // Start may already have saved and shown something, so the records are emptied after the
        // game is abandoned. Whatever turns up during the next 60 seconds would come from a game
        // that went on.
        saved.clear();
        table.shown.clear();
        Wait(60);
        EXPECT_FALSE(device.IsRunning());
        EXPECT_TRUE(saved.empty());
        EXPECT_TRUE(table.shown.empty());
    }
}

TEST_F(GameFlow, AResumedTrickIsPutBackOnTheTable) {
    StartOrderedDeal({BidType::SUN});
    RunUntil(PlayerStates::RESULT);
    // The first save with two cards on the table, when NORTH is due. It is copied because the next
    // Start adds to saved, which may move its elements.
    const GameState thirdSeatDue = *std::ranges::find(saved, 2, &GameState::CurrentTurnNumber);

    table.shown.clear();
    Start(thirdSeatDue);
    // No step is taken after Start, so the dealer and both cards must be restored at once, and in
    // the order they were played.
    EXPECT_THAT(table.shown, ElementsAre("WEST deals", "SOUTH 7♣", "EAST 8♣"));
}

TEST_F(GameFlow, ATableOnWhichTheDueSeatHoldsNothingIsGivenUp) {
    StartOrderedDeal({BidType::SUN});
    GameState due = RunUntil(PlayerStates::PLAYING);
    (*due.PlayerCards)[due.CurrentPlayer].Clear();

    for (const GameMode mode : {GameMode::TUTORIAL, GameMode::CLASSIC}) {
        table.gameMode = mode;
        // The deal that produced the snapshot may have asked for cards already, and so may the
        // previous mode.
        script.cardsAsked = 0;
        Start(due);
        Wait(30);
        EXPECT_FALSE(device.IsRunning());
        EXPECT_THAT(device.failures, testing::IsEmpty());
        EXPECT_EQ(script.cardsAsked, 0);
        EXPECT_EQ(table.shown.back(), "home");
    }
}

TEST(RandomGames, AreLawfulRepeatableAndReachEveryKindOfDeal) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const sim::GameRecord record = sim::PlayRandomGame(seed);
        // The Referee throws on a record that breaks the rules, and the seed in the message is
        // enough to repeat that game.
        ASSERT_NO_THROW(sim::Referee(record)) << seed;
        for (const GameState& state : record.snapshots) {
            const std::string contract = state.CurrentContract.ToString();
            if (state.PlayerState == PlayerStates::RESULT) {
                seen.insert(contract);
                // Raised contracts also count by their suffix alone, so "Hearts (gahwa)" adds
                // "(gahwa)" and any suit will do for the check below.
                if (contract.ends_with(')')) seen.insert(contract.substr(contract.find('(')));
            }
            if (state.CurrentContract.IsLocked) seen.insert("locked");
            if (state.EastWestBaloot > 0) seen.insert("baloot");
            if (!state.CurrentContract.IsAvailable && state.PassesLeft == 1)
                seen.insert("last pass");
        }
    }
    EXPECT_THAT(seen, IsSupersetOf({"Clubs", "Diamonds", "Hearts", "Spades", "No trumps", "Ashkal",
                                    "No trumps (doubled)", "(re-doubled)", "(re-re-doubled)",
                                    "(gahwa)", "locked", "baloot", "last pass"}));
    // The same seed must give the same snapshots, as the resume test below depends on it.
    EXPECT_TRUE(sim::PlayRandomGame(7).snapshots == sim::PlayRandomGame(7).snapshots);
}

// The first of the seeded games that is short and has a baloot for a resumed deal to lose.
std::uint64_t ShortGameWithABaloot() {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        const auto snapshots = sim::PlayRandomGame(seed).snapshots;
        const auto hasBaloot = [](const GameState& state) { return state.EastWestBaloot > 0; };
        // The caller resumes from every snapshot and plays to the end, so its work grows with the
        // square of this number. The limit keeps that bearable.
        if (snapshots.size() < 250 && std::ranges::any_of(snapshots, hasBaloot)) return seed;
    }
    throw std::runtime_error("No short game has a baloot");
}

TEST(RandomGames, ResumeFromEverySnapshotAndAnySeatToTheSameEnd) {
    const std::uint64_t seed = ShortGameWithABaloot();
    const sim::GameRecord whole = sim::PlayRandomGame(seed);
    for (std::size_t first = 0; first < whole.snapshots.size(); ++first) {
        // The added first / kSeatCount shifts the pairing by one seat after each round of four.
        // Without it a given remainder of first would always meet the same viewpoint.
        const PlayerPosition viewpoint = SeatAt(static_cast<int>(first + first / kSeatCount));
        sim::GameRecord rest = sim::ResumeRandomGame(seed, whole.snapshots[first], viewpoint);
        // A resumed game is seen from its viewpoint, whose team is southNorth there whatever it
        // was in the whole game.
        ASSERT_EQ(rest.score.southNorth, whole.score[TeamOf(viewpoint)]) << first;
        ASSERT_EQ(rest.score.eastWest, whole.score[Opponents(TeamOf(viewpoint))]) << first;

        // Turned back, its saves are the last saves of the whole game.
        ASSERT_LE(rest.snapshots.size(), whole.snapshots.size() - first);
        // The comparison runs from the back, because resuming need not save the starting moment
        // again. The size check above keeps this iterator inside the list.
        auto expected = whole.snapshots.end() - std::ssize(rest.snapshots);
        for (GameState& state : rest.snapshots) {
            state.AlignGameState(0);
            state.SenderIndex = 0;
            const bool hasTurn = state.PlayerState == PlayerStates::BIDDING ||
                                 state.PlayerState == PlayerStates::PLAYING;
            // Outside bidding and playing nobody is due, so the seat left in this field means
            // nothing and would only differ through the turning.
            if (!hasTurn) state.CurrentPlayer = SOUTH;
            ASSERT_TRUE(state == *expected++) << first;
        }
    }
}

TEST(GameState, IsReplayedForATenthOfAShortAbsence) {
    // 449 still gives a tenth, 44.9, but from 450 on there is no replay. A negative absence, as
    // after a clock was set back, gives none either.
    const std::pair<double, float> cases[] = {{200, 20.0F}, {449, 44.9F}, {450, 0.0F}, {-5, 0.0F}};
    for (const auto& [away, replay] : cases) {
        GameState state;
        state.TimeMachine(away);
        EXPECT_FLOAT_EQ(state.TimeMachineDuration, replay);
    }
}

}  // namespace
}  // namespace baloot
