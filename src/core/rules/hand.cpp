/*
 * Decides what a hand may play and which projects it holds. Legal play depends on the trick: an
 * empty one, a suit to follow, or a duty to trump. Projects are searched in two passes over one
 * shrinking copy of the hand, so a card given to a four of a kind cannot serve in a run as well.
 */
#include "core/rules/hand.h"

#include <algorithm>

#include "core/rules/trick.h"

namespace baloot {
namespace {

constexpr int kLongestRun = 5;

// Returns a reference to one of its arguments, so a temporary passed in must be copied within the
// same expression, as the callers' return statements do.
const CardsCollection& OrElse(const CardsCollection& preferred, const CardsCollection& otherwise) {
    return preferred.empty() ? otherwise : preferred;
}

CardsCollection AllowedLeads(const Hand& hand, const Contract& contract) {
    if (!contract.IsLocked) return hand;
    const CardSuit trumpSuit = ToCardSuit(contract.Type);
    // A hand of nothing but trumps leaves the filter empty and may then lead any card.
    return OrElse(hand.Where([trumpSuit](Card card) { return card.Suit != trumpSuit; }), hand);
}

// For a seat that must follow a trump lead or cannot follow another. It has to beat the opponents
// with a trump if it can; failing that, it only has to follow suit.
CardsCollection AllowedWithTrumps(const Hand& hand, ContractType type,
                                  const CardsCollection& trick) {
    const CardSuit led = trick.front().Suit;
    const CardsCollection trumps = hand.OfSuit(ToCardSuit(type));
    if (trumps.empty()) return hand;

    const CardsCollection& unforced = led == ToCardSuit(type) ? trumps : hand;
    const int winning = WinningCardIndex(trick, type);
    // The seat to play has index Count(), so its partner sits two places back: with three cards
    // down that is index 1. With a single card the result is -1, which matches no card.
    const bool partnerIsWinning = winning == trick.Count() - 2;
    if (partnerIsWinning) return unforced;

    const int toBeat = TrickStrength(trick[static_cast<std::size_t>(winning)], led, type);
    return OrElse(trumps.Where([=](Card card) { return TrickStrength(card, led, type) > toBeat; }),
                  unforced);
}

// Moves each four of a kind out of `rest`. Four Sevens or Eights stay free for runs; four Nines
// are used up although they score nothing.
void TakeFoursOfAKind(const Hand& hand, ContractType type, CardsCollection& rest,
                      ProjectList& projects) {
    for (const Card first : hand) {
        const CardType rank = first.Type;
        if (rank < CardType::Nine) continue;
        // Looks in `rest`, not in the hand: once a four has been moved out, its other three cards
        // find nothing, and the project is listed once.
        const CardsCollection four = rest.Where([rank](Card card) { return card.Type == rank; });
        if (four.size() != kSuits.size()) continue;

        for (const Card card : four) rest.Remove(card);
        if (rank == CardType::Nine) continue;
        const bool sunAces = rank == CardType::Ace && type == ContractType::SUN;
        projects.push_back({sunAces ? ProjectType::Project_400 : ProjectType::Project_100, rank,
                            CardSuit::None, four});
    }
}

void AddRun(CardsCollection run, ProjectList& projects) {
    constexpr int kShortestRun = 3;
    constexpr std::array kTypeByLength = {ProjectType::Project_20, ProjectType::Project_50,
                                          ProjectType::Project_100};
    if (run.Count() < kShortestRun) return;
    while (run.Count() > kLongestRun) run.RemoveAt(0);
    // Five cards give index 2, a hundred; a run of seven gets here with its two lowest cards
    // dropped.
    projects.push_back(
        {kTypeByLength.at(run.size() - kShortestRun), run.back().Type, run.back().Suit, run});
}

void FindRuns(CardsCollection cards, ProjectList& projects) {
    std::sort(cards.begin(), cards.end());
    CardsCollection run;
    for (const Card card : cards) {
        const bool extendsRun = !run.empty() && card.Suit == run.back().Suit &&
                                card.GetProjectValue() == run.back().GetProjectValue() + 1;
        if (!extendsRun) {
            AddRun(run, projects);
            run.Clear();
        }
        run.Add(card);
    }
    // The last run has no following card to end it, so it is added here.
    AddRun(run, projects);
}

}  // namespace

CardsCollection Hand::GetAllowedCards(const Contract& contract,
                                      const CardsCollection& currentTrickCards) const {
    if (currentTrickCards.empty()) return AllowedLeads(*this, contract);

    const CardSuit led = currentTrickCards.front().Suit;
    const CardsCollection following = OfSuit(led);
    if (!IsSuitContract(contract.Type)) return OrElse(following, *this);
    if (led != ToCardSuit(contract.Type) && !following.empty()) return following;
    return AllowedWithTrumps(*this, contract.Type, currentTrickCards);
}

ProjectList Hand::FindAvailableProjects(const Contract& contract) const {
    ProjectList projects;
    CardsCollection rest = *this;
    TakeFoursOfAKind(*this, contract.Type, rest, projects);
    FindRuns(rest, projects);
    return projects;
}

bool Hand::IsBeloteAllowed(const Contract& contract, Card card) {
    if (card.Type != CardType::Queen && card.Type != CardType::King) return false;
    if (card.Suit != TrumpSuitOf(contract.Type) || !Contains(card)) return false;
    // Playing the King with the Queen in hand sets the flag; when the Queen follows, the King is
    // gone and only the flag can confirm the pair.
    if (!isFirstCardOfBalootPlayed) {
        const CardType other = card.Type == CardType::King ? CardType::Queen : CardType::King;
        isFirstCardOfBalootPlayed = Contains({other, card.Suit});
    }
    return isFirstCardOfBalootPlayed;
}

bool Hand::Kawesh() const {
    // all_of holds for an empty range, so an empty hand is excluded separately.
    return !empty() &&
           std::ranges::all_of(*this, [](Card card) { return card.Type <= CardType::Nine; });
}

}  // namespace baloot
