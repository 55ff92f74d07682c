/*
 * Weighs a bot's bids by the points its cards are worth under a contract, and picks its card by
 * trying each allowed one against the answers of the seats still to play. A hand that earns no bid
 * passes, or bids at random where passing is not offered. No state is kept between calls, and
 * chance enters only through the generator passed in.
 */
#include "core/seats/bot_strategy.h"

#include <algorithm>
#include <optional>

#include "core/foundations/lists.h"

namespace baloot {
namespace {

constexpr int hokomBidThresold = 25;
constexpr int sunBidThresold = 35;

BidList ConsideredBids(BidList allowedBids) {
    std::erase(allowedBids, BidType::DOUBLE);
    std::erase(allowedBids, BidType::THREE);
    return allowedBids;
}

int TrumpPoints(const CardsCollection& cards, CardSuit suit) {
    return cards.OfSuit(suit).Points(SuitContract(suit));
}

bool HasOtherTrumpSuit(const CardsCollection& cards, CardSuit revealed) {
    return std::ranges::any_of(kSuits, [&](CardSuit suit) {
        return suit != revealed && TrumpPoints(cards, suit) >= hokomBidThresold;
    });
}

// The strongest of the suits on offer; the earliest of equals.
std::optional<BidType> BestOfferedSuit(const CardsCollection& cards, const BidList& allowedBids) {
    std::optional<BidType> possibleBid;
    // Starts below zero so that an offered suit is chosen even when it is worth 0 points; no
    // threshold applies here.
    int best = -1;
    for (const CardSuit suit : kSuits) {
        const BidType bid = ToBidType(SuitContract(suit));
        if (Offers(allowedBids, bid) && TrumpPoints(cards, suit) > best) {
            best = TrumpPoints(cards, suit);
            possibleBid = bid;
        }
    }
    return possibleBid;
}

// Only the first kind of bid on offer is weighed, so Sun is not considered beside a trump bid.
std::optional<BidType> WorthyBid(const CardsCollection& cards, const BidList& allowedBids,
                                 CardSuit revealed) {
    using enum BidType;
    const auto bidIf = [](bool worthy, BidType bid) {
        return worthy ? std::optional(bid) : std::nullopt;
    };
    if (Offers(allowedBids, HOKOM)) {
        // A hand worth 24 points with the revealed suit as trump makes no bid, and one worth 25
        // bids HOKOM.
        return bidIf(TrumpPoints(cards, revealed) >= hokomBidThresold, HOKOM);
    }
    if (Offers(allowedBids, CONFIRM)) return CONFIRM;
    if (Offers(allowedBids, SHOKOM)) return bidIf(HasOtherTrumpSuit(cards, revealed), SHOKOM);
    if (Offers(allowedBids, CHOOSE)) return CHOOSE;
    if (const auto suit = BestOfferedSuit(cards, allowedBids)) return suit;
    return bidIf(Offers(allowedBids, SUN) && cards.Points(ContractType::SUN) >= sunBidThresold,
                 SUN);
}

Trick With(Trick trick, Card card) {
    trick.Add(card);
    return trick;
}

// Each later seat is tried alone against the trick as it stands.
bool IsBeatable(const Trick& trick, Team team, const PerSeat<Hand>& hands) {
    // Places are counted from the leader, so with two cards down the seats at places 2 and 3 are
    // tried. Once the trick is full the loop does not run, and nothing can beat it.
    for (int place = trick.Count(); place < kSeatCount; ++place) {
        const Hand& hand = hands[SeatAfter(trick.FirstPlayer, place)];
        for (const Card answer : hand.GetAllowedCards(trick.Contract, trick)) {
            if (TeamOf(With(trick, answer).WinnerPlayer()) != team) return true;
        }
    }
    return false;
}

// The last of equals.
Card LowestCard(const CardsCollection& cards, ContractType type) {
    const auto order = [type](Card card) {
        // Only the type and being trump count, so cards of two plain suits can be equal.
        return GetOrderForSingleTrumps(card.Type, card.Suit == TrumpSuitOf(type));
    };
    Card lowest = cards.front();
    for (const Card card : cards) {
        if (order(card) <= order(lowest)) lowest = card;
    }
    return lowest;
}

}  // namespace

BidType PassIfAllowed(const BidList& allowedBids, engine::Random& random) {
    return Offers(allowedBids, BidType::PASS) ? BidType::PASS : RandomElement(allowedBids, random);
}

BidType BlindBid(const BidList& allowedBids, engine::Random& random) {
    return RandomElement(ConsideredBids(allowedBids), random);
}

BidType PlaceBid(const Hand& hand, const BidList& allowedBids, Card trumpCard,
                 engine::Random& random) {
    CardsCollection cards = hand;
    // The check keeps a revealed card that is already in the hand from being counted twice.
    if (!cards.Contains(trumpCard)) cards.Add(trumpCard);

    const std::optional<BidType> bid = WorthyBid(cards, allowedBids, trumpCard.Suit);
    // Doubles and trebles are taken out first, so that a random fallback cannot land on one.
    return bid ? *bid : PassIfAllowed(ConsideredBids(allowedBids), random);
}

Card SafeWinnerOrLowest(const CardsCollection& allowedCards, const Trick& trick,
                        const PerSeat<Hand>& hands) {
    const Team team = TeamOf(SeatAfter(trick.FirstPlayer, trick.Count()));
    for (const Card card : allowedCards) {
        const Trick tried = With(trick, card);
        // Teams are compared, not seats, so a card that leaves the partner winning passes too. For
        // the leader the first test holds with any card, and IsBeatable alone decides.
        if (TeamOf(tried.WinnerPlayer()) == team && !IsBeatable(tried, team, hands)) return card;
    }
    return LowestCard(allowedCards, trick.Contract.Type);
}

}  // namespace baloot
