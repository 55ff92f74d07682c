#pragma once

#include "core/seats/i_player_manager.h"

namespace baloot {

// The seat of the person who holds the device: every question becomes a prompt on the table. The
// prompts run on CoroutineHost, so they outlive a deal that is stopped.
class PlayerManager final : public IPlayerManager {
public:
    using IPlayerManager::IPlayerManager;

    void StartNewDeal(const DealInfo& dealInfo) override;
    void AddCards(const CardsCollection& cards) override;

    engine::Task<BidType> AskForBidCR(Contract currentContract, BidList allowedBids, Card trumpCard,
                                      bool firstRound) override;
    engine::Task<ProjectList> AskForProjects(ProjectList allowed) override;
    engine::Task<PlayAction> PlayCard(Contract contract, CardsCollection allowedCards,
                                      Trick currentTrick) override;

private:
    void Draw();
};

}  // namespace baloot
