/*
 * Answers the table's calls at once, so that a game can run with no screen and no user. Calls that
 * only show something have empty bodies, and those that return a routine or a task are coroutines
 * that finish without waiting for anything. The bid and the card played come from the choices
 * passed in.
 */
#pragma once

#include "core/flow/table_bridge.h"

namespace sim {

// A table that shows nothing and takes no time. Its user gives the first answer on offer and
// declares nothing. A test replaces the calls that it wants to watch.
class QuietTable : public baloot::TableBridge {
public:
    using Position = baloot::PlayerPosition;

    baloot::GameMode GetGameMode() const override { return gameMode; }
    void SetUpdateUI(bool) override {}
    void ShowBusyScreen(baloot::BusyLine) override {}
    void HideBusyScreen() override {}
    void GetHomeScreen(bool, bool) override {}

    void DealerPlayer(Position) override {}
    // The lone co_return is what makes this body a coroutine; without it there would be no routine
    // to return.
    engine::Routine DealCardsToPlayers(Position, baloot::CardsCollection, bool) override {
        co_return;
    }
    void RevealedCard(baloot::Card) override {}

    void BiddingRoundAnnouncements(Position, bool) override {}
    std::string GetBidText(baloot::BidType bid, bool) override {
        return std::string(baloot::ToString(bid));
    }
    void OnPlayerBid(Position, const std::string&) override {}
    void ShowBiddingInfo(const baloot::IPlayerManager&, baloot::BidType, bool) override {}
    void ShowContract(const baloot::Contract&) override {}

    void OnProjectShow(Position, const std::vector<baloot::ProjectType>&) override {}
    void ShowCardsCombinations(Position, const baloot::ProjectList&) override {}
    void OnCardPlayed(Position, Position, baloot::Card) override {}
    void OnBaloot(Position, bool) override {}
    void TrickOver(Position) override {}

    void UpdateCurrentScore(int, int) override {}
    void UpdateFinalScore(int, int) override {}
    engine::Routine ClearHandUI() override { co_return; }
    engine::Routine DealOver(baloot::DealResult) override { co_return; }
    engine::Routine GameOver(int, int, baloot::Seats) override { co_return; }

    void StartTimer(Position, bool) override {}
    void ResetTimer() override {}

    engine::Task<baloot::BidType> AskForBid(baloot::Contract, baloot::BidList allowedBids,
                                            bool) override {
        // The list must hold at least one bid, since front() has no meaning on an empty one.
        co_return allowedBids.front();
    }
    engine::Task<std::vector<baloot::ProjectType>> AskForProjects() override { co_return {}; }
    engine::Task<baloot::Card> PlayCard(baloot::CardsCollection allowedCards) override {
        co_return allowedCards.front();
    }

    // Public so that a caller can set the mode. GetGameMode reads it on each call, so a change
    // shows from the next call on.
    baloot::GameMode gameMode = baloot::GameMode::TUTORIAL;
};

}  // namespace sim
