#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/rules/deal_result.h"
#include "core/rules/hand.h"
#include "core/rules/trick.h"

namespace baloot {

// The identity of a bot that fills an empty seat.
struct BotProfileManager {
    std::string Id{};
    std::string Name{};
    std::string Level{};
    std::string AvatarUrl{};

    bool operator==(const BotProfileManager&) const = default;
};

// The phase of a snapshot. The numbers are part of saved games and move messages.
enum class PlayerStates {
    NEWGAME,   // Opens an online game; in the saved game it means that there is none to resume.
    NEWDEAL,   // Shuffled and not dealt. Without a deck: still to be shuffled.
    BIDDING,   // Before a bid.
    CONTRACT,  // The bidding is over and the last three cards are not dealt.
    PLAYING,   // Before a card.
    RESULT,    // Scored, and not yet added to the game score.
    SYNCED,    // The sender has caught up after its request.
    SYNCING,   // The receivers may stop sending snapshots.
};

// A snapshot of a game, from which it is started, resumed and synchronised between devices. Seats
// and teams are named as the device that built it sees them. A phase sets only the fields that it
// needs, as in `GameState{.PlayerState = PlayerStates::NEWDEAL, .FirstPlayer = 2}`.
struct GameState {
    static constexpr float kLongestReplay = 45;

    std::string RequestId{};  // Of the request that this snapshot answers.
    PlayerStates PlayerState = PlayerStates::NEWGAME;
    Contract CurrentContract{};
    std::optional<PerSeat<Hand>> PlayerCards{};
    CardsCollection CardDeck{};  // All 32 cards in dealing order, or none.
    std::optional<Trick> CurrentTrick{};
    PlayerPosition CurrentPlayer = PlayerPosition::SOUTH;
    baloot::DealResult DealResult{};

    bool IsFirstCardOfBalootPlayed = false;
    int SouthNorthBaloot = 0;
    int EastWestBaloot = 0;
    ProjectList SouthNorthProjects{};  // What each team still holds.
    ProjectList EastWestProjects{};
    ProjectList SouthProjects{};  // What each seat declared.
    ProjectList NorthProjects{};
    ProjectList EastProjects{};
    ProjectList WestProjects{};
    int CurrentTrickNumber = 0;  // 1 to 8.
    int CurrentTurnNumber = 0;   // Cards of the trick still to be played.

    int SouthNorthFinalScore = 0;  // The game score before this deal.
    int EastWestFinalScore = 0;
    int SouthNorthCurrentScore = 0;  // The card points taken in this deal.
    int EastWestCurrentScore = 0;
    int DealNumber = 0;

    // The first player of deal 0: an index into SeatingOrder in NEWGAME, a local seat when a game
    // is started from the snapshot. The deal flow leaves it 0, so whoever resumes must set it.
    int FirstPlayer = 0;
    int SenderIndex = 0;  // The place in the seating order of the device that built the snapshot.
    std::string ChatChannel{};
    std::vector<std::string> SeatingOrder{};  // Player ids.
    std::vector<BotProfileManager> BotProfiles{};

    int PassesLeft = 0;
    bool ChooseHokomMode = false;
    bool IsFirstRound = false;
    bool IsDoubleAllowed = false;
    bool IsDoubleOffered = false;

    float TimeMachineDuration = 0;  // Seconds for which the game is replayed at full speed.
    CardsCollection SouthNorthPlayersCardsTaken{};
    CardsCollection EastWestPlayersCardsTaken{};

    // The list of projects that a seat declared.
    ProjectList& ProjectsOf(PlayerPosition seat);
    const ProjectList& ProjectsOf(PlayerPosition seat) const;

    // Turns the snapshot from the sender's seats to those of the device at place `myIndex` in the
    // seating order. FirstPlayer and SenderIndex stay as they are.
    void AlignGameState(int myIndex);

    // Asks for a replay lasting a tenth of the time since the last save, unless that was 450 s ago
    // or more.
    void TimeMachine(double secondsAway);

    bool operator==(const GameState&) const = default;
};

}  // namespace baloot
