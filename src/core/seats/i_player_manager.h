#pragma once

#include <memory>
#include <string>

#include "core/rules/deal_result.h"
#include "core/rules/hand.h"
#include "core/rules/play_action.h"
#include "core/rules/trick.h"
#include "engine/runtime/task.h"

namespace baloot {

class GameInfoManager;
class GameManager;

struct DealInfo {
    PlayerPosition FirstPlayerPosition = PlayerPosition::SOUTH;
};

// One seat of one game: who sits there, the cards it knows of, and the three questions that the
// deal flow asks it. A seat can be asked once StartNewGame has bound it to a game manager, which
// must outlive its routines.
class IPlayerManager {
public:
    IPlayerManager(std::string id, std::string name, std::string level, std::string url,
                   bool isBot);
    IPlayerManager(const IPlayerManager&) = delete;
    IPlayerManager& operator=(const IPlayerManager&) = delete;
    virtual ~IPlayerManager() = default;

    const std::string& Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Level() const { return level; }
    const std::string& AvatarUrl() const { return avatarUrl; }
    bool IsBot() const { return isBot; }
    PlayerPosition Position() const { return position; }

    // What was given to AddCards, less what this seat itself played. The deal flow keeps the true
    // hands: this one lacks the revealed card, and keeps cards played on another device.
    const Hand& GetHand() const { return hand; }

    void StartNewGame(GameManager& gameManager, PlayerPosition seat);
    virtual void StartNewDeal(const DealInfo& dealInfo);
    virtual void AddCards(const CardsCollection& cards);
    virtual void EndOfDeal(const DealResult& /*dealResult*/) {}

    // Each answers from what it is offered. `trumpCard` is the revealed card, or no card.
    virtual engine::Task<BidType> AskForBidCR(Contract currentContract, BidList allowedBids,
                                              Card trumpCard, bool firstRound) = 0;
    virtual engine::Task<ProjectList> AskForProjects(ProjectList allowed) = 0;
    virtual engine::Task<PlayAction> PlayCard(Contract contract, CardsCollection allowedCards,
                                              Trick currentTrick) = 0;

    // The projects that this seat declared in the current deal.
    const ProjectList& GetProjects() const { return Combinations; }
    void SetProjects(ProjectList projects) { Combinations = std::move(projects); }
    // Lays out on the table those of its projects that its team still holds.
    void ShowProjects(const ProjectList& teamProjects) const;

    // While a replay runs, the seat does not pause before it answers.
    bool IsTimeMachineActive = false;

protected:
    GameManager& Game() const { return *game; }
    // Takes the card out of the hand and asks for any baloot that it makes.
    PlayAction Play(Card card);

    Hand hand;

private:
    std::string id;
    std::string name;
    std::string level;
    std::string avatarUrl;
    bool isBot;
    GameManager* game = nullptr;
    PlayerPosition position = PlayerPosition::NONE;
    ProjectList Combinations;
};

// The four seats of a game, shared by the game manager and whoever shows them.
using Seats = PerSeat<std::shared_ptr<IPlayerManager>>;

}  // namespace baloot
