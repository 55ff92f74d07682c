/*
 * Answers questions about the running game by asking the game manager at the moment of the call,
 * so scores and the deal number are not stored here and cannot lag behind.
 */
#include "core/flow/game_info_manager.h"

#include "core/flow/game_manager.h"

namespace baloot {

int GameInfoManager::SouthNorthScore() const {
    return gameManager.SouthNorthScore();
}

int GameInfoManager::EastWestScore() const {
    return gameManager.EastWestScore();
}

int GameInfoManager::DealNumber() const {
    return gameManager.DealNumber();
}

PlayerInfoManager GameInfoManager::operator[](PlayerPosition position) const {
    const IPlayerManager& player = gameManager[position];
    return {player.Id(), player.Name(), player.AvatarUrl()};
}

}  // namespace baloot
