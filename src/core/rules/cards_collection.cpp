/*
 * Implements the list of cards over a fixed array and a count, where only the first count slots
 * belong to the list. Changes of length go through Add or RemoveAt, which keep the cards packed
 * and the count within the array. Sorting and points follow the contract through CardComparer and
 * Card::GetValue.
 */
#include "core/rules/cards_collection.h"

#include <algorithm>

namespace baloot {
namespace {

// Both halves of a card in one number, to compare them at once.
constexpr int Packed(Card card) {
    // The suit fits in the low byte, so different cards never share a number: 8♥ is 2 * 256 + 3 =
    // 515.
    constexpr int kByte = 8;
    return static_cast<int>(card.Type) << kByte | static_cast<int>(card.Suit);
}

}  // namespace

const CardsCollection& CardsCollection::FullDeckOfCards() {
    // Built on the first call and then shared by all callers.
    static const CardsCollection kDeck = [] {
        CardsCollection deck;
        for (int index = 0; index < kDeckSize; ++index) deck.Add(Card::FromIndex(index));
        return deck;
    }();
    return kDeck;
}

int CardsCollection::IndexOf(Card card) const {
    // The card sought may be anywhere, so every card is looked at, from the back and without a
    // branch that could be guessed wrong.
    const int wanted = Packed(card);
    int found = -1;
    // Walking backwards makes the lowest matching index the last one stored, so duplicates yield
    // the first.
    for (int index = count - 1; index >= 0; --index) {
        found = Packed(cards[static_cast<std::size_t>(index)]) == wanted ? index : found;
    }
    return found;
}

void CardsCollection::Add(std::span<const Card> list) {
    for (const Card card : list) Add(card);
}

void CardsCollection::Insert(int index, Card card) {
    if (index < 0 || index > count) throw std::out_of_range("index");
    // Add throws on a full list before anything has moved. The rotation then brings the new last
    // card to its place: X inserted at 1 into A B C gives A X B C.
    Add(card);
    std::rotate(begin() + index, end() - 1, end());
}

bool CardsCollection::Remove(Card card) {
    const int index = IndexOf(card);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
}

void CardsCollection::RemoveAt(int index) {
    // A negative index becomes a huge unsigned one, which Checked refuses.
    auto* removed = begin() + Checked(static_cast<std::size_t>(index));
    std::copy(removed + 1, end(), removed);
    --count;
}

void CardsCollection::Sort(ContractType contractType) {
    // A card without a rank or suit makes the comparer throw std::out_of_range.
    if (IsPlayable(contractType)) std::sort(begin(), end(), CardComparer(contractType));
}

int CardsCollection::Points(ContractType contractType) const {
    int points = 0;
    for (const Card card : *this) points += card.GetValue(contractType);
    return points;
}

int CardsCollection::NumberOfQueenAndKingCombinations() const {
    // Counts suits rather than pairs of cards, so duplicates add nothing and the result is at most
    // 4.
    return static_cast<int>(std::ranges::count_if(kSuits, [this](CardSuit suit) {
        return Contains({CardType::Queen, suit}) && Contains({CardType::King, suit});
    }));
}

bool CardsCollection::IsWholeDeck() const {
    // A list of another length, or one with a duplicate, is no permutation of the deck.
    return std::ranges::is_permutation(*this, FullDeckOfCards());
}

std::string CardsCollection::ToString() const {
    std::string text;
    for (const Card card : *this) {
        if (!text.empty()) text += ' ';
        text += card.ToString();
    }
    return text;
}

bool CardsCollection::operator==(const CardsCollection& other) const {
    // Order matters, and slots past the count, which may hold removed cards, are not compared.
    return std::ranges::equal(*this, other);
}

}  // namespace baloot
