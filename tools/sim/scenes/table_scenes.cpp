/*
 * Stages the pictures of the card table in two ways. TrainUntil plays a real training game by taps
 * until a condition holds, so its scenes show what the game itself brought about. The others open
 * an empty table and call the shell directly with fixed hands, bids and scores, for states that
 * play would seldom or never reach together. Either way the world must be advanced after the last
 * change, or the picture would catch the table in motion.
 */
#include <algorithm>

#include "core/flow/deal_manager.h"
#include "screens/table/game_play_screen.h"
#include "shell/ui_manager.h"
#include "sim/scenes/scenes.h"
#include "sim/table_reader.h"
#include "sim/table_stage.h"
#include "sim/tapping_player.h"
#include "sim/training_game.h"

namespace sim {
namespace {

using namespace baloot;
using enum PlayerPosition;

// An hour of the world's time, the limit given to a wait that may have to play a whole game, as
// for the game over screen.
constexpr double kLongestGame = 60 * 60;
// For what has just appeared to come to rest.
constexpr double kSettle = 0.8;

void TrainUntil(Device& device, const std::function<bool()>& reached) {
    device.SignIn();
    OpenTraining(device);
    TappingPlayer player(device, 1, {.passChance = 0});
    const auto playOn = [&] {
        // Asked before the player steps, so that no further tap closes the screen or plays the
        // card that the scene is waiting for.
        if (reached()) return true;
        player.Step();
        return false;
    };
    device.GetWorld().WaitUntil("the scene", playOn, kLongestGame);
    device.GetWorld().Advance(kSettle);
}

template <Screens Screen>
void TrainUntilShown(Device& device) {
    TrainUntil(device, [&device] { return device.IsShown(Screen); });
}

// The user is to follow in a later trick, and has lifted a card.
void Table(Device& device) {
    const DealPlay& play = DealManager::Instance(device.GetRuntime()).Play();
    TrainUntil(device, [&play] {
        // From the second trick on there is a last trick to show, and with two or more cards lying
        // the user has to follow rather than lead.
        return play.trickNumber > 1 && play.trick.Count() > 1 && play.CurrentPlayer() == SOUTH;
    });
    device.GetWorld().Advance(4);
    const std::vector<ui::Widget> hand = TableReader(device).Hand(SOUTH);
    // Only an enabled card answers a tap. When none is enabled the picture is taken with no card
    // lifted.
    if (const auto card = std::ranges::find_if(hand, &ui::Widget::IsClickEnabled);
        card != hand.end()) {
        device.Tap(*card);
    }
    device.GetWorld().Advance(kSettle);
}

void Projects(Device& device) {
    TrainUntilShown<Screens::PROJECTS>(device);
    device.Tap("SIRA");
}

// Five cards each, and the revealed one on the deck.
void OpenBidding(Device& device) {
    // Has to come first in the scenes that skip the training game: it sets up the table that the
    // shell calls below draw on.
    OpenEmptyTable(device);
    UIManager& shell = device.Shell();
    for (const PlayerPosition seat : kSeats) {
        shell.Run(shell.DealCardsToPlayers(seat, FixedHand(seat, 5), true));
    }
    device.GetWorld().Advance(2 * kSettle);
    shell.RevealedCard(FixedHand(SOUTH).back());
    shell.DealerPlayer(WEST);
}

// West deals, South has answered with NONE and East with SHOKOM, and the timer runs for North, so
// one picture holds bid bubbles, bidding info and a running timer.
void Bidding(Device& device) {
    OpenBidding(device);
    UIManager& shell = device.Shell();
    shell.BiddingRoundAnnouncements(WEST, false);
    shell.OnPlayerBid(SOUTH, shell.GetBidText(BidType::NONE, false));
    shell.OnPlayerBid(EAST, shell.GetBidText(BidType::SHOKOM, false));
    shell.ShowBiddingInfo(*shell.players[EAST], BidType::SHOKOM, false);
    shell.StartTimer(NORTH, false);
    device.GetWorld().Advance(2);
}

// The bids are offered in the order of the template arguments: BidPrompt<PASS, DOUBLE> asks with
// those two. Nobody answers, so the question is still open when the picture is taken.
template <BidType... Bids>
void BidPrompt(Device& device) {
    OpenBidding(device);
    device.Shell().Run(device.Shell().AskForBid({}, {Bids...}, false));
    device.GetWorld().Advance(kSettle);
}

// As much as the table ever shows at once.
void Crowded(Device& device) {
    OpenEmptyTable(device);
    UIManager& shell = device.Shell();
    shell.DealerPlayer(EAST);
    shell.ShowContract(Contract::BidBy(EAST, ContractType::SPADES));
    shell.ShowBiddingInfo(*shell.players[EAST], BidType::SPADES, true);
    shell.ShowBiddingInfo(*shell.players[SOUTH], BidType::FOUR, false);
    shell.ShowBiddingInfo(*shell.players[SOUTH], BidType::LOCKED, false);
    shell.UpdateFinalScore(148, 126);
    shell.UpdateCurrentScore(104, 38);
    DealFixedHands(device, kHandSize);
    // The first card of each hand makes up a trick that East wins. It must be over before the
    // second cards are played below, so that the table shows a finished trick and a full running
    // one together.
    for (const PlayerPosition seat : kSeats) shell.OnCardPlayed(seat, EAST, FixedHand(seat)[0]);
    device.GetWorld().Advance(2 * kSettle);
    shell.TrickOver(EAST);
    for (const PlayerPosition seat : kSeats) {
        shell.OnCardPlayed(seat, EAST, FixedHand(seat)[1]);
        device.GetWorld().Advance(kSettle);
    }
    for (const PlayerPosition seat : kSeats) {
        // Two combinations at each seat, of five cards and of three.
        shell.ShowCardsCombinations(seat,
                                    {{.Cards = FixedHand(seat, 5)}, {.Cards = FixedHand(seat, 3)}});
    }
    device.Get<GamePlayScreen>().StartTimer(WEST, 0);
    device.GetWorld().Advance(kSettle);
}

// A score sheet with every row.
void FullScore(Device& device) {
    // The figures are set by hand and nothing here adds them up, so they have to be changed
    // together. South and North have 152 + 120 + 90 + 10 = 372 points, doubled to 744, and score
    // 74; East and West keep 20 for the baloot and score 2.
    OpenEmptyTable(device);
    DealResult deal{.Contract = Contract::BidBy(EAST, ContractType::HEARTS)};
    deal.ContractNotKept = true;
    deal.SouthNorthRoundPoints = 152;
    deal.SouthNorthProjectPoints = 120;
    deal.SouthNorthProjectTexts = "1X SIRA 1X 100";
    deal.SouthNorthAllHandsPoints = 90;
    deal.SouthNorthFloorPoints = 10;
    deal.SouthNorthPoints = 372;
    deal.SouthNorthMultiplePoints = 744;
    deal.EastWestBalootPoints = 20;
    deal.SouthNorthScore = 74;
    deal.EastWestScore = 2;
    device.Shell().Run(device.Shell().DealOver(deal));
    device.WaitFor(Screens::SCORE);
    device.GetWorld().Advance(5);
}

// The user's card turn in an online game, where the chat strip shows.
void OpenOnlineTurn(Device& device) {
    OpenEmptyTable(device);
    UIManager& shell = device.Shell();
    // Set before the turn starts, since the mode is what makes this an online game.
    shell.gameMode = GameMode::CLASSIC;
    DealFixedHands(device, kHandSize);
    device.GetWorld().Advance(kSettle);
    shell.StartTimer(SOUTH, false);
    // Nobody picks a card, so the turn stays open while the chat scenes go on.
    shell.Run(shell.PlayCard(FixedHand(SOUTH)));
}

void Bubbles(Device& device) {
    OpenOnlineTurn(device);
    UIManager& shell = device.Shell();
    shell.PublishMsg("SOUTH", "0:4");
    shell.PublishMsg("EAST", "0:6");
    shell.PublishMsg("NORTH", "1:2");
    shell.PublishMsg("WEST", "1:7");
    device.GetWorld().Advance(2);
}

// What the seats call out during a deal: a bid, projects and a baloot.
void Calls(Device& device) {
    using enum ProjectType;
    OpenEmptyTable(device);
    DealFixedHands(device, kHandSize);
    UIManager& shell = device.Shell();
    // All the calls are made before time moves on, so that none has faded when the last appears.
    shell.OnPlayerBid(NORTH, shell.GetBidText(BidType::SUN, false));
    shell.OnProjectShow(EAST, {Project_20, Project_20, Project_100});
    shell.OnProjectShow(WEST, {Project_50});
    shell.OnBaloot(SOUTH, true);
    device.GetWorld().Advance(kSettle);
}

void OpenChatPage(Device& device, const std::string& button) {
    OpenOnlineTurn(device);
    device.Tap(button);
    device.GetWorld().Advance(kSettle);
}

}  // namespace

std::vector<Scene> TableScenes() {
    using enum BidType;
    // The lambdas capture nothing, which lets them stand as function pointers beside the named
    // scenes.
    return {
        {"table", Table},
        {"table-bidding", Bidding},
        {"table-crowded", Crowded},
        {"table-calls", Calls},
        {"bid", TrainUntilShown<Screens::BIDSELECTION>},
        {"bid-suits", BidPrompt<CLUBS, DIAMONDS, SPADES>},
        {"bid-second", BidPrompt<SHOKOM, SUN, PASS>},
        {"bid-double", BidPrompt<PASS, DOUBLE>},
        {"projects", Projects},
        {"score", TrainUntilShown<Screens::SCORE>},
        {"score-full", FullScore},
        {"gameover", TrainUntilShown<Screens::GAMEOVER>},
        {"chat", [](Device& device) { OpenChatPage(device, "chatGO"); }},
        {"chat-emojis", [](Device& device) { OpenChatPage(device, "emojiGO"); }},
        {"chat-bubbles", Bubbles},
    };
}

}  // namespace sim
