/*
 * Checks, step by step, that the table on screen shows the same as the game's own state. Step
 * reads both sides, and the Compare functions answer with the first difference they find or with
 * nothing. The table may trail the game while cards move, so a difference becomes a Failure only
 * when it outlasts the allowed lag. Once the table is left, CheckLeftTable allows no lag and
 * expects it to be empty.
 */
#include "sim/table_check.h"

#include <algorithm>

#include "core/flow/deal_manager.h"
#include "core/flow/game_manager.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {
namespace {

using namespace baloot;

// The revealed card reaches the table's hand half a second before the game's.
constexpr double kLagInPlay = 0.7;
// The table takes two seconds to gather the hands of a deal in which everybody passed.
constexpr double kLagInBidding = 2.3;

// Each of the functions below names what differs, or answers nothing.
using Difference = std::optional<std::string>;

// The order does not matter, but a card held twice must be there twice on the other side.
bool SameCards(const CardsCollection& left, const CardsCollection& right) {
    return std::ranges::is_permutation(left, right);
}

// Its winner leads the running trick.
CardsCollection LastTrickOf(const DealPlay& play) {
    // Before the second trick no cards have been taken, and asking the span for its last four
    // would be undefined.
    if (play.trickNumber <= 1) return {};
    const std::span<const Card> taken = play.tally.cardsTaken[TeamOf(play.trick.FirstPlayer)];
    return CardsCollection(taken.last(kSeatCount));
}

Difference CompareHands(const TableReader& table, const DealPlay& play) {
    for (const PlayerPosition seat : kSeats) {
        const std::vector<ui::Widget> cards = table.Hand(seat);
        if (cards.size() != play.playerCards[seat].size()) {
            return "the number of cards at " + std::string(ToString(seat));
        }
        const auto faceUp = [&](const ui::Widget& card) { return table.FaceOf(card).IsValid(); };
        // Only the user's cards may show their faces; for the other seats the count is all that is
        // compared.
        if (seat != PlayerPosition::SOUTH && std::ranges::any_of(cards, faceUp)) {
            return "a card lies face up at " + std::string(ToString(seat));
        }
    }
    if (!SameCards(table.UserCards(), play.playerCards[PlayerPosition::SOUTH])) {
        return "the user's cards";
    }
    return {};
}

Difference CompareOffer(const TableReader& table, const DealPlay& play) {
    const std::vector<ui::Widget> cards = table.Hand(PlayerPosition::SOUTH);
    // With no card enabled nothing is on offer, so the dimming is not judged either.
    if (std::ranges::none_of(cards, &ui::Widget::IsClickEnabled)) return {};
    if (!play.trick.Contract.IsAvailable || play.CurrentPlayer() != PlayerPosition::SOUTH) {
        return "a card can be tapped out of turn";
    }
    const CardsCollection allowed = play.AllowedCards();
    for (const ui::Widget& card : cards) {
        const bool isAllowed = allowed.Contains(table.FaceOf(card));
        // An allowed card must be bright and any other dimmed, and only an allowed one may be
        // enabled. An allowed card that is bright but not enabled passes.
        if (TableReader::IsDimmed(card) == isAllowed || (card.IsClickEnabled() && !isAllowed)) {
            return "the cards on offer";
        }
    }
    return {};
}

Difference CompareTricks(const TableReader& table, const DealPlay& play) {
    const CardsCollection lying = table.TrickCards();
    const CardsCollection last = LastTrickOf(play);
    // A finished trick stays on the table for a moment.
    if (play.trick.empty() && !lying.empty() && lying == last) return {};
    // Unlike the hands, the running trick has to match in order too.
    if (!std::ranges::equal(lying, play.trick)) return "the trick";
    if (!SameCards(table.LastTrickCards(), last)) return "the last trick";
    if (!last.empty() && table.LastTrickWinner() != play.trick.FirstPlayer) {
        return "the winner of the last trick";
    }
    return {};
}

Difference CompareGame(const TableReader& table, const GameManager& game, const DealPlay& play) {
    if (Difference difference = CompareHands(table, play)) return difference;
    // Once the deal is over only the hands are compared.
    if (play.IsOver()) return {};
    if (Difference difference = CompareOffer(table, play)) return difference;
    if (Difference difference = CompareTricks(table, play)) return difference;
    if (table.Dealer() != game.GetDealer().Position()) return "the dealer";
    if (table.GameScore() != game.Score()) return "the game score";
    if (table.DealScore() != play.CurrentScore()) return "the deal's score";
    const Contract& contract = play.trick.Contract;
    if (contract.IsAvailable && table.Bidder() != contract.OriginalBidder) return "the bidder";
    return {};
}

Difference FindLeftovers(const Device& device, const TableReader& table) {
    for (const Screens screen :
         {Screens::PROJECTS, Screens::BIDSELECTION, Screens::SCORE, Screens::GAMEOVER}) {
        if (device.IsShown(screen)) return device.Describe();
    }
    if (table.GameScore() != PerTeam<int>{}) return "the score";
    // An empty DealPlay stands for no game: no cards at any seat, no running trick and no last
    // one.
    if (Difference difference = CompareHands(table, {})) return difference;
    return CompareTricks(table, {});
}

}  // namespace

void TableCheck::Step() {
    const double now = device.GetWorld().Now();
    if (!device.Shell().RootOf(Screens::GAME)) {
        lastAgreement = now;
        return;
    }
    // The reader is made once, as soon as the game screen has a root, and kept from then on.
    if (!table) table.emplace(device);
    if (!device.IsShown(Screens::GAME)) {
        CheckLeftTable();
        lastAgreement = now;
        return;
    }

    const GameManager& game = GameManager::Instance(device.GetRuntime());
    const DealPlay& play = DealManager::Instance(device.GetRuntime()).Play();
    const Difference difference = CompareGame(*table, game, play);
    const double lag = play.trick.Contract.IsAvailable ? kLagInPlay : kLagInBidding;
    if (!difference) {
        lastAgreement = now;
    } else if (now - lastAgreement > lag) {
        throw Failure("the table differs from the game in deal " +
                      std::to_string(game.DealNumber()) + ": " + *difference);
    }
}

void TableCheck::CheckLeftTable() {
    if (const Difference leftover = FindLeftovers(device, *table)) {
        throw Failure("the table keeps something of a game that was left: " + *leftover);
    }
    const std::size_t objects = device.Shell().RootOf(Screens::GAME).Object()->CountTree();
    // Zero means not counted yet. The first count of the empty table becomes the measure, and
    // every later one must equal it, so objects left behind by a game show up.
    if (objectsWhenEmpty == 0) objectsWhenEmpty = objects;
    if (objects != objectsWhenEmpty) throw Failure("the table's objects grow from game to game");
}

}  // namespace sim
