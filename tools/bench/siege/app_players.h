#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/siege/steps.h"
#include "bench/siege/swarm.h"

namespace siege {

// Honest players, each on an address of its own, in a crowd's swarm. They press START as the app
// does, follow its countdown, open the game when they are master and press START again when they
// are sent home. The wait is from a player's first START since its last game to the game's first
// move; waits still going at the end count too. The crowd sends the keep-alives of every member.
class AppPlayers {
public:
    struct Figures {
        std::size_t players = 0;  // That logged in.
        std::size_t deals = 0;
        std::size_t dealtPlayers = 0;
        std::size_t timeOuts = 0;  // Rooms that they gave up on.
        std::size_t sentHome = 0;  // By the server, from rooms that had not dealt.
        Clock::duration longestWait{};
    };

    AppPlayers(Swarm& swarm, Clock::time_point end);

    // Logs the player in; one that is refused is left out.
    void Add(const Origin& origin, const std::string& deviceId);
    // Each enters the lobby and presses START, the next one that long after the last.
    void Arrive(Clock::duration stagger);
    Figures Finish() const;

private:
    // Where a player is in the app's match-making.
    struct Progress {
        enum class Step { Lobby, Joining, Waiting, Closed, Dealt, Leaving };
        Step step = Step::Lobby;
        // When it pressed START first since its last deal: the wait that is measured.
        Clock::time_point pressed;
        bool pressing = false;
        // When the step began.
        Clock::time_point stepSince;
        Clock::time_point countdownEnd;
        std::size_t players = 0;
        std::string master;
        bool closeSent = false;
        bool dealSent = false;
    };
    using Step = Progress::Step;

    struct Player {
        LobbyAccount seat;
        Progress progress;
        bool dealt = false;
    };

    void Reconnect(std::size_t index);
    Swarm::Handlers Handlers();
    void Send(std::size_t index, const std::string& message);
    void SendLater(std::size_t index, Clock::duration after, std::string message);
    void Press(std::size_t index);
    void GiveUp(std::size_t index);
    void Leave(std::size_t index);
    void Advance(std::size_t index);
    void OnMessage(std::size_t index, std::string_view bytes);
    static void Follow(Progress& at, const protocol::Roster& roster, Clock::time_point now);

    Swarm& swarm;
    Clock::time_point end;
    std::vector<Player> players;
    Figures figures;
};

}  // namespace siege
