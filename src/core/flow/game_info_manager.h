#pragma once

#include <string>
#include <vector>

#include "core/rules/play_action.h"
#include "engine/runtime/event.h"

namespace baloot {

class GameManager;

struct BidEventArgs {
    PlayerPosition Position;
    BidType Bid;
    Contract CurrentContract;  // After the bid.
};

struct CardPlayedEventArgs {
    PlayerPosition Position;
    PlayerPosition TrickWinner;  // So far, this card included.
    baloot::PlayAction PlayAction;
    CardsCollection CurrentTrickCards;
};

struct ProjectsAnnouncedEventArgs {
    PlayerPosition Position;
    std::vector<ProjectType> ProjectsTypes;  // One entry for each project.
};

// A copy of a seat's identity.
struct PlayerInfoManager {
    std::string Id;
    std::string Name;
    std::string AvatarUrl;
};

// The read-only view of the running game, and what happens in it. Its game manager owns it.
class GameInfoManager {
public:
    explicit GameInfoManager(const GameManager& gameManager) : gameManager(gameManager) {}

    engine::Event<const BidEventArgs&> PlayerBid;
    engine::Event<const CardPlayedEventArgs&> CardPlayed;
    engine::Event<const ProjectsAnnouncedEventArgs&> ProjectsAnnounced;

    int SouthNorthScore() const;
    int EastWestScore() const;
    int DealNumber() const;
    PlayerInfoManager operator[](PlayerPosition position) const;
    PlayerInfoManager operator[](int index) const { return (*this)[SeatAt(index)]; }

    // For the deal flow only.
    void InformForBid(const BidEventArgs& args) const { PlayerBid.Raise(args); }
    void InformForPlayedCard(const CardPlayedEventArgs& args) const { CardPlayed.Raise(args); }
    void InformForProjectsAnnounced(const ProjectsAnnouncedEventArgs& args) const {
        ProjectsAnnounced.Raise(args);
    }

private:
    const GameManager& gameManager;
};

}  // namespace baloot
