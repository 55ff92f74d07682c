/*
 * Gives cards their points, their strength in a trick and their place in a displayed hand. Points
 * and strengths come from one table by rank, with separate columns for plain and trump cards.
 * TrickStrength picks the column from the contract and the suit led, and CardComparer builds on it
 * by spacing the suits apart, so that one number orders a whole hand.
 */
#include "core/rules/card.h"

namespace baloot {
namespace {

struct Rank {
    std::string_view text;
    int plainValue;
    int trumpValue;
    int plainOrder;
    int trumpOrder;
};

// Rows follow CardType from Seven on, so a rank's row is its number less one.
constexpr std::array<Rank, kRanks.size()> kRankTable = {{
    {"7", 0, 0, 0, 0},
    {"8", 0, 0, 1, 1},
    {"9", 0, 14, 2, 6},
    {"10", 10, 10, 6, 4},
    {"J", 2, 20, 3, 7},
    {"Q", 3, 3, 4, 2},
    {"K", 4, 4, 5, 3},
    {"A", 11, 11, 7, 5},
}};

constexpr std::array<std::string_view, kSuits.size()> kSuitSymbols = {"♣", "♦", "♥", "♠"};

const Rank& RankOf(CardType cardType) {
    // Without this check, None would turn into index -1.
    if (!IsRank(cardType)) throw std::out_of_range("cardType");
    return kRankTable[static_cast<std::size_t>(cardType) - 1];
}

}  // namespace

int GetOrderForNoTrumps(CardType cardType) {
    return RankOf(cardType).plainOrder;
}

int GetOrderForAllTrumps(CardType cardType) {
    return RankOf(cardType).trumpOrder;
}

int GetOrderForSingleTrumps(CardType cardType, bool trumpCard) {
    // Plain cards reach 7 at most, so even the lowest trump, at 8, beats them.
    constexpr int kAboveEveryPlainCard = kRanks.size();
    return trumpCard ? kAboveEveryPlainCard + GetOrderForAllTrumps(cardType)
                     : GetOrderForNoTrumps(cardType);
}

int Card::GetValue(ContractType contractType) const {
    if (!IsRank(Type)) throw std::invalid_argument("Unable to determine card value!");
    // ToCardSuit throws for anything but a suit contract, so that is tested first. A J♥ is worth
    // 20 under HEARTS and 2 under SPADES.
    const bool isTrump = contractType == ContractType::ALLTRUMP ||
                         (IsSuitContract(contractType) && Suit == ToCardSuit(contractType));
    return isTrump ? RankOf(Type).trumpValue : RankOf(Type).plainValue;
}

int Card::GetProjectValue() const {
    if (!IsRank(Type)) throw std::invalid_argument("Unable to determine project value!");
    // This is the order of ranks in a run, not in a trick: a Ten weighs 3 and a Jack 4.
    return static_cast<int>(Type) - 1;
}

std::string Card::ToString() const {
    return std::string(TypeToString(Type)).append(SuitToString(Suit));
}

std::string_view Card::TypeToString(CardType type) {
    return IsRank(type) ? RankOf(type).text : "";
}

std::string_view Card::SuitToString(CardSuit suit) {
    return IsSuit(suit) ? kSuitSymbols[static_cast<std::size_t>(suit) - 1] : "";
}

int TrickStrength(Card card, CardSuit led, ContractType contractType) {
    // Trumps are tested before the suit led. With spades led under HEARTS, 7♥ gets 8, A♠ gets 7
    // and A♣ gets -1.
    if (card.Suit == TrumpSuitOf(contractType)) return GetOrderForSingleTrumps(card.Type, true);
    if (card.Suit != led) return -1;
    return contractType == ContractType::ALLTRUMP ? GetOrderForAllTrumps(card.Type)
                                                  : GetOrderForNoTrumps(card.Type);
}

int CardComparer::CardSuitOrderValue(CardSuit suit) {
    // Strengths run from 0 to 7, so a spacing of 10 keeps suits apart: Clubs take 10 to 17 and
    // Spades 40 to 47.
    constexpr int kSuitSpacing = 10;
    if (!IsSuit(suit)) throw std::out_of_range("suit");
    return static_cast<int>(suit) * kSuitSpacing;
}

int CardComparer::Key(Card card) const {
    constexpr int kBeforeEverySuit = 100;
    // Computed even for trumps, because it throws for a card without a suit, which would otherwise
    // match the None of a contract with no trump suit.
    const int suitValue = CardSuitOrderValue(card.Suit);
    if (card.Suit == TrumpSuitOf(contractType)) {
        return kBeforeEverySuit + GetOrderForAllTrumps(card.Type);
    }
    // The card's own suit counts as led, so the strength is never -1.
    return suitValue + TrickStrength(card, card.Suit, contractType);
}

}  // namespace baloot
