#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/rules/bid_type.h"

namespace baloot {

// The order of the values is the order of ranks inside a run.
enum class CardType : std::uint8_t { None, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };

enum class CardSuit : std::uint8_t { None, Clubs, Diamonds, Hearts, Spades };

inline constexpr int kDeckSize = 32;
inline constexpr int kHandSize = 8;
inline constexpr std::array kSuits = {CardSuit::Clubs, CardSuit::Diamonds, CardSuit::Hearts,
                                      CardSuit::Spades};
inline constexpr std::array kRanks = {CardType::Seven, CardType::Eight, CardType::Nine,
                                      CardType::Ten,   CardType::Jack,  CardType::Queen,
                                      CardType::King,  CardType::Ace};

constexpr bool IsRank(CardType type) {
    return type >= CardType::Seven && type <= CardType::Ace;
}

constexpr bool IsSuit(CardSuit suit) {
    return suit >= CardSuit::Clubs && suit <= CardSuit::Spades;
}

// The trump suit of a suit contract. Throws std::out_of_range for any other type.
constexpr CardSuit ToCardSuit(ContractType contractType) {
    if (!IsSuitContract(contractType)) throw std::out_of_range("contractType");
    return static_cast<CardSuit>(contractType);
}

// The trump suit, or None where the contract has no single one.
constexpr CardSuit TrumpSuitOf(ContractType type) {
    return IsSuitContract(type) ? ToCardSuit(type) : CardSuit::None;
}

// The contract in which the suit is trumps.
constexpr ContractType SuitContract(CardSuit suit) {
    return static_cast<ContractType>(suit);
}

// Which rank beats which. Each throws std::out_of_range for a rank outside Seven to Ace.
int GetOrderForNoTrumps(CardType cardType);                      // 7 8 9 J Q K 10 A, as 0 to 7.
int GetOrderForAllTrumps(CardType cardType);                     // 7 8 Q K 10 A 9 J, as 0 to 7.
int GetOrderForSingleTrumps(CardType cardType, bool trumpCard);  // Any trump beats any other card.

// A playing card. The default value stands for no card.
struct Card {
    CardType Type = CardType::None;
    CardSuit Suit = CardSuit::None;

    // The card at a place of the full deck, 0 to 31: each rank in turn, from Clubs to Spades.
    static constexpr Card FromIndex(int index) {
        const auto place = static_cast<std::size_t>(index);
        return {kRanks.at(place / kSuits.size()), kSuits.at(place % kSuits.size())};
    }

    // The card's place in the full deck, which is also the index of its picture.
    constexpr int Index() const {
        return (static_cast<int>(Type) - 1) * static_cast<int>(kSuits.size()) +
               static_cast<int>(Suit) - 1;
    }

    // Whether this is one of the 32 cards.
    constexpr bool IsValid() const { return IsRank(Type) && IsSuit(Suit); }

    // The card points under a contract, and the weight in a comparison of projects. Both throw
    // std::invalid_argument for a card without a rank.
    int GetValue(ContractType contractType) const;
    int GetProjectValue() const;

    // Such as "10♥". A missing rank or suit contributes nothing.
    std::string ToString() const;
    static std::string_view TypeToString(CardType type);
    static std::string_view SuitToString(CardSuit suit);

    constexpr Card& Seven() { return *this = {CardType::Seven, Suit}; }
    constexpr Card& Eight() { return *this = {CardType::Eight, Suit}; }
    constexpr Card& Nine() { return *this = {CardType::Nine, Suit}; }
    constexpr Card& Ten() { return *this = {CardType::Ten, Suit}; }
    constexpr Card& Jack() { return *this = {CardType::Jack, Suit}; }
    constexpr Card& Queen() { return *this = {CardType::Queen, Suit}; }
    constexpr Card& King() { return *this = {CardType::King, Suit}; }
    constexpr Card& Ace() { return *this = {CardType::Ace, Suit}; }
    constexpr Card& OfClubs() { return *this = {Type, CardSuit::Clubs}; }
    constexpr Card& OfDiamonds() { return *this = {Type, CardSuit::Diamonds}; }
    constexpr Card& OfHearts() { return *this = {Type, CardSuit::Hearts}; }
    constexpr Card& OfSpades() { return *this = {Type, CardSuit::Spades}; }

    // Steps to the next card of the full deck, and from the last to the first.
    constexpr Card& operator++() { return *this = FromIndex((Index() + 1) % kDeckSize); }

    bool operator==(const Card&) const = default;

    // The natural order is by suit, then by rank.
    constexpr std::strong_ordering operator<=>(const Card& other) const {
        return Suit == other.Suit ? Type <=> other.Type : Suit <=> other.Suit;
    }
};

// How strong a card is in a trick whose first card has the suit `led`. A card that neither follows
// suit nor is a trump has a negative strength.
int TrickStrength(Card card, CardSuit led, ContractType contractType);

// The order in which a hand is shown: trumps first, then Spades, Hearts, Diamonds and Clubs, each
// from high to low. It is a predicate for sorting: true when `left` is shown before `right`.
class CardComparer {
public:
    explicit constexpr CardComparer(ContractType contractType) : contractType(contractType) {}

    static constexpr CardComparer AllTrumps() { return CardComparer(ContractType::ALLTRUMP); }
    static constexpr CardComparer NoTrumps() { return CardComparer(ContractType::SUN); }
    static constexpr CardComparer Spades() { return CardComparer(ContractType::SPADES); }
    static constexpr CardComparer Hearts() { return CardComparer(ContractType::HEARTS); }
    static constexpr CardComparer Diamonds() { return CardComparer(ContractType::DIAMONDS); }
    static constexpr CardComparer Clubs() { return CardComparer(ContractType::CLUBS); }
    static int CardSuitOrderValue(CardSuit suit);

    bool operator()(Card left, Card right) const { return Key(left) > Key(right); }

private:
    int Key(Card card) const;

    ContractType contractType;
};

}  // namespace baloot

template <>
struct std::hash<baloot::Card> {
    std::size_t operator()(baloot::Card card) const {
        constexpr std::size_t kRankSpacing = 8;
        return static_cast<std::size_t>(card.Suit) +
               static_cast<std::size_t>(card.Type) * kRankSpacing;
    }
};
