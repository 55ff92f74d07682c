/*
 * Plays whole games among three simulated devices while one of them sends forged or senseless
 * moves and notices through its own realtime client. Most tests start the game, name the hostile
 * device, send the payloads, and then play on until an honest device reaches a given turn. What
 * they check is the honest side: its turn, checkpoint, score or coins.
 */
#include "core/flow/game_manager.h"
#include "online_fixture.h"

namespace baloot {
namespace {

// Three people, of whom one sends whatever a test tells it to. The referees see to it that the two
// honest devices agree on every step and never stand still.
class HostilePeerTest : public OnlineFixture {
protected:
    // Must come before Flood, which sends through the device that is remembered here.
    void StartWith(const sim::Device& hostile) {
        StartGame();
        cheat = &hostile;
        GameManager::Instance(hostile.GetRuntime()).AbandonGame();
    }

    static platform::RealtimeClient& Client(const sim::Device& device) {
        return device.GetRuntime().Use<platform::RealtimeClient>();
    }

    // Fills the seat's place in each of the next turns with one of the payloads.
    void Flood(const std::string& seat, const std::vector<std::string>& payloads) {
        // The payloads take turns by remainder: of seven, turn 1 gets the one at index 1 and turn
        // 7 the one at index 0. A single payload fills every turn.
        for (platform::Turn turn = 1; turn <= kTurns; ++turn) {
            Client(*cheat).OfferMove({turn, seat, 0, payloads[turn % payloads.size()]});
        }
    }

    static constexpr platform::Turn kTurns = 60;

    sim::Device& ann = AddPerson();
    sim::Device& bob = AddPerson();
    sim::Device& cat = AddPerson();
    // The order matters, since other tests pick the entry at index 1 and the last one, a default
    // GameState.
    const std::vector<std::string> nonsense{
        "",
        std::string(300, '\xff'),
        ConvertToByte({Parameter::BIDTYPE, {}, true, 0, BidType::GAHWA}),
        ConvertToByte({Parameter::BIDTYPE, {}, false, 7, BidType::SUN}),
        ConvertToByte({Parameter::PLAYACTION,
                       {},
                       true,
                       0,
                       PlayAction{.Card = Card::FromIndex(31), .Baloot = true}}),
        ConvertToByte({Parameter::SHUFFLEDDECK, {}, true, 0, CardsCollection{Card::FromIndex(0)}}),
        ConvertToByte({Parameter::GAMESTATE, {}, true, 0, GameState{}}),
    };
};

TEST_F(HostilePeerTest, NonsenseIsDroppedAndTheTableGoesOn) {
    StartWith(cat);
    Flood(Network(cat).GetUserId(), nonsense);
    for (const std::string& payload : nonsense) Client(cat).PostNotice(0, payload);

    // Runs past the last flooded turn, so that each forged move has had its chance to count. A
    // failure ends the wait early.
    PlayUntil(
        [this] {
            EXPECT_TRUE(Network(ann).IsInRoom() && ann.Shell().updateUI);
            return Network(ann).GetTurn() > kTurns || HasFailure();
        },
        600);
}

TEST_F(HostilePeerTest, OnlyTheMasterDealsAndNobodyMovesForAPlayerWhoIsThere) {
    StartWith(cat);
    const CardsCollection stacked = CardsCollection::FullDeckOfCards();
    Flood("", {ConvertToByte({Parameter::SHUFFLEDDECK, {}, true, 0, stacked})});
    Flood(Network(bob).GetUserId(),
          {ConvertToByte({Parameter::BIDTYPE, {}, false, 3, BidType::SUN})});

    // By turn 2 the deal is done, so the checkpoint's deck shows whether the stacked one was
    // taken.
    PlayUntilTurn(bob, 2);
    EXPECT_NE(Network(bob).LatestCheckpoint()->state.CardDeck, stacked);
    EXPECT_EQ(Network(bob).MovesBehind(), 0);
}

TEST_F(HostilePeerTest, AMasterWhoDealsNonsenseOrNothingDoesNotStopTheGame) {
    StartWith(ann);
    Client(ann).OfferMove({1, "", 0, nonsense[1]});
    // Ann is killed only after bob has become master, so the remaining two must carry the game on
    // to turn 12.
    PlayUntil([this] { return Network(bob).IsMasterClient(); }, 120);
    ann.Kill();
    PlayUntilTurn(cat, 12);
}

TEST_F(HostilePeerTest, APlayerWhoStaysConnectedAndNeverMovesIsPlayedFor) {
    StartWith(cat);
    PlayUntil(
        [this] {
            // Repeated at each check of the condition, so that cat's game stays abandoned
            // throughout.
            GameManager::Instance(cat.GetRuntime()).AbandonGame();
            return Network(ann).GetTurn() > 12;
        },
        400);
}

TEST_F(HostilePeerTest, ASnapshotCountsOnlyFromTheMaster) {
    StartWith(cat);
    PlayUntilTurn(ann, 2);
    // Subscribed before bob restarts, so that his request for the state finds the forger
    // listening. The forgery copies the request's id and so differs from a true answer in its
    // sender and contents.
    const auto answering = Client(cat).onNotice.Subscribe([this](const protocol::Notice& notice) {
        const ServerData request = GetFromByte(notice.payload).value();
        if (request.parameter != Parameter::REQUESTS) return;
        const GameState forged{.RequestId = std::get<std::string>(request.value),
                               .PlayerState = PlayerStates::NEWDEAL,
                               .CardDeck = CardsCollection::FullDeckOfCards(),
                               .SouthNorthFinalScore = 150,
                               .SenderIndex = 2};
        Client(cat).PostNotice(2,
                               ConvertToByte({.parameter = Parameter::GAMESTATE, .value = forged}));
    });
    // Slows ann's answer, which gives cat's forgery the chance to arrive first.
    ann.Port().SetDelay(0.5);
    bob.Restart();
    PlayUntilTurn(bob, 2);
    PlayFor(5);
    // Had the forged state been taken, one team would stand at 150.
    EXPECT_EQ(GameManager::Instance(bob.GetRuntime()).Score(), PerTeam<int>{});
}

// The game is never started through StartWith: the room is closed and its turn 0 filled by hand.
// Bob must then get the time-out message and have all his starting coins.
TEST_F(HostilePeerTest, AnOpeningThatCannotBePlayedIsRefunded) {
    EnterRoom();
    Client(ann).CloseRoom();
    Client(ann).OfferMove({0, "", 0, nonsense.back()});
    WaitForMessage(bob, bob.Text(MessageText::ServerTimeOut));
    EXPECT_EQ(bob.Record().GetBalance(), kStartCoins);
}

}  // namespace
}  // namespace baloot
