/*
 * Keeps what every kind of seat shares: its identity, its hand and its declared projects.
 * StartNewGame must come before ShowProjects, which reaches the table through the game stored
 * there. A new deal empties the hand and the projects but leaves the seat bound.
 */
#include "core/seats/i_player_manager.h"

#include "core/flow/game_manager.h"
#include "core/flow/table_bridge.h"

namespace baloot {

IPlayerManager::IPlayerManager(std::string id, std::string name, std::string level, std::string url,
                               bool isBot)
    : id(std::move(id)),
      name(std::move(name)),
      level(std::move(level)),
      avatarUrl(std::move(url)),
      isBot(isBot) {}

void IPlayerManager::StartNewGame(GameManager& gameManager, PlayerPosition seat) {
    game = &gameManager;
    position = seat;
}

void IPlayerManager::StartNewDeal(const DealInfo& /*dealInfo*/) {
    hand.Clear();
    Combinations.clear();
}

void IPlayerManager::AddCards(const CardsCollection& cards) {
    // Adds to the cards already held, so a deal can arrive in several batches.
    hand.Add(cards);
}

void IPlayerManager::ShowProjects(const ProjectList& teamProjects) const {
    game->Use<TableBridge>().ShowCardsCombinations(position,
                                                   AcceptedProjects(Combinations, teamProjects));
}

PlayAction IPlayerManager::Play(Card card) {
    hand.Remove(card);
    return {.Card = card, .AnnounceBeloteIfAvailable = true};
}

}  // namespace baloot
