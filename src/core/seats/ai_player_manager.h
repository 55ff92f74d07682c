#pragma once

#include "core/seats/i_player_manager.h"

namespace baloot {

// Any seat but the user's: a bot, or a player on another device. It is asked only when this device
// decides the seat's move, and then answers as a bot after a moment's thought.
class AIPlayerManager final : public IPlayerManager {
public:
    // A nameless bot that always passes.
    AIPlayerManager() : AIPlayerManager("", "", "0", "", true, true) {}
    AIPlayerManager(std::string id, std::string name, std::string level, std::string url,
                    bool isBot, bool alwaysPass);

    engine::Task<BidType> AskForBidCR(Contract currentContract, BidList allowedBids, Card trumpCard,
                                      bool firstRound) override;
    engine::Task<ProjectList> AskForProjects(ProjectList allowed) override;
    engine::Task<PlayAction> PlayCard(Contract contract, CardsCollection allowedCards,
                                      Trick currentTrick) override;

private:
    engine::Routine Think() const;
    Card ChooseCard(const CardsCollection& allowedCards, const Trick& trick) const;

    bool AlwaysPass;
};

}  // namespace baloot
