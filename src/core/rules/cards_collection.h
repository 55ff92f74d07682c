#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>

#include "core/rules/card.h"

namespace baloot {

// An ordered list of cards: a deck, a pile, the cards that may be played. It holds up to a whole
// deck in place, so copies are cheap and never allocate; one card more throws std::length_error.
// It is also a standard contiguous range.
class CardsCollection {
public:
    using value_type = Card;
    using iterator = Card*;
    using const_iterator = const Card*;

    CardsCollection() = default;
    CardsCollection(std::initializer_list<Card> list) { Add(list); }
    explicit CardsCollection(std::span<const Card> list) { Add(list); }

    // The 32 cards in the order of Card::Index.
    static const CardsCollection& FullDeckOfCards();

    int Count() const { return count; }
    bool Contains(Card card) const { return IndexOf(card) >= 0; }
    int IndexOf(Card card) const;  // -1 when absent.

    void Add(Card card) {
        if (count == kDeckSize) throw std::length_error("More cards than a deck holds");
        cards[count++] = card;
    }
    void Add(std::span<const Card> list);
    void Insert(int index, Card card);
    bool Remove(Card card);  // Removes the first such card, if there is one.
    void RemoveAt(int index);
    void Clear() { count = 0; }

    // Puts the cards in display order. A type that is only a step of the bidding changes nothing.
    void Sort(ContractType contractType);

    // The cards that satisfy a predicate, in order.
    template <typename Predicate>
    CardsCollection Where(Predicate predicate) const {
        CardsCollection matches;
        // Counted apart: a card's bytes may alias the count, which would be reloaded at every card.
        std::uint8_t found = 0;
        for (const Card card : *this) {
            matches.cards[found] = card;
            if (predicate(card)) ++found;
        }
        matches.count = found;
        return matches;
    }
    CardsCollection OfSuit(CardSuit suit) const {
        return Where([suit](Card card) { return card.Suit == suit; });
    }

    // The sum of the cards' values under a contract.
    int Points(ContractType contractType) const;
    int NumberOfQueenAndKingCombinations() const;

    // Whether these are the 32 cards, each once, in any order.
    bool IsWholeDeck() const;

    // Such as "7♣ 10♥ A♠".
    std::string ToString() const;

    bool operator==(const CardsCollection& other) const;

    // Indexes are checked: these throw std::out_of_range.
    Card& operator[](std::size_t index) { return cards[Checked(index)]; }
    const Card& operator[](std::size_t index) const { return cards[Checked(index)]; }
    Card front() const { return (*this)[0]; }
    Card back() const { return (*this)[size() - 1]; }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    iterator begin() { return cards.data(); }
    iterator end() { return cards.data() + count; }
    const_iterator begin() const { return cards.data(); }
    const_iterator end() const { return cards.data() + count; }

private:
    std::size_t Checked(std::size_t index) const {
        if (index >= count) throw std::out_of_range("index");
        return index;
    }

    std::array<Card, kDeckSize> cards{};
    std::uint8_t count = 0;
};

}  // namespace baloot
