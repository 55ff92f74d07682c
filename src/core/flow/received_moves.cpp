/*
 * Turns whatever arrived for a turn into a legal deck, bid or card play. A message of the wrong
 * kind, or an empty one, makes get_if return null and so leads to the substitute, just like a
 * forbidden move. For a play, the extras are worked out again from the deal.
 */
#include "core/flow/received_moves.h"

#include <algorithm>

#include "core/foundations/lists.h"

namespace baloot {

CardsCollection AcceptedDeck(const TableMove& move, std::uint64_t seed) {
    const auto* received = std::get_if<CardsCollection>(&move);
    if (received != nullptr && received->IsWholeDeck()) return *received;

    CardsCollection deck = CardsCollection::FullDeckOfCards();
    engine::Random random(seed);
    Shuffle(deck, random);
    return deck;
}

BidType AcceptedBid(const TableMove& move, const Auction& auction) {
    const BidList allowed = auction.AllowedBids();
    const auto* received = std::get_if<BidType>(&move);
    if (received != nullptr && Offers(allowed, *received)) return *received;
    // A pass is not always on offer, and then at least one other bid must be.
    return Offers(allowed, BidType::PASS) ? BidType::PASS : allowed.at(0);
}

PlayAction AcceptedPlay(const TableMove& move, const DealPlay& play) {
    const CardsCollection allowed = play.AllowedCards();
    const auto* received = std::get_if<PlayAction>(&move);

    PlayAction action{.AnnounceBeloteIfAvailable = true};
    if (received != nullptr && allowed.Contains(received->Card)) {
        action.Card = received->Card;
        action.AnnounceBeloteIfAvailable = received->AnnounceBeloteIfAvailable;
        // In other tricks the received projects are ignored and the list stays empty.
        if (play.trickNumber == kDeclaringTrick) {
            action.Projects = AcceptedProjects(received->Projects, play.AvailableProjects());
        }
    } else {
        // The minimum exists only if at least one card is allowed.
        action.Card = std::ranges::min(allowed, {}, &Card::Index);
    }
    // Needs the card chosen above; the sender's own Baloot value is not read.
    action.Baloot = play.CompletesBaloot(action);
    action.SetPlayInfo(play.trickNumber, play.TurnsLeft());
    return action;
}

}  // namespace baloot
