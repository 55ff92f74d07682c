#pragma once

#include <optional>
#include <string>

#include "core/flow/game_state.h"
#include "core/flow/match_link.h"
#include "core/foundations/persistent.h"
#include "platform/realtime/realtime_client.h"
#include "services/online/room_countdown.h"
#include "services/online/seating.h"
#include "services/online/server_data.h"
#include "services/online/stake.h"

namespace baloot {

class PlayerData;
class ShellLink;

// The online match: the connection, match-making, the exchange of moves, and the way back after a
// drop. The device must provide a RealtimeClient and a ShellLink. Four rules keep a table whole:
//
//  - Every device plays the room's log of moves in order, and nothing else. Even its own move
//    counts only once it has come back from the relay.
//  - The master moves for every seat that has no active player, and the relay always has a master
//    while somebody is connected.
//  - Every snapshot knows the turn it was taken before. Any snapshot and the log make the game.
//  - Every wait has a time limit or ends with the connection.
class NetworkManager final : public Persistent<NetworkManager>, public MatchLink {
public:
    // A snapshot, and the first turn whose move it does not include.
    struct Checkpoint {
        platform::Turn turn = 0;
        GameState state;

        bool operator==(const Checkpoint&) const = default;
    };

    // A private room's name is its host's id followed by this.
    static constexpr const char* kPrivateRoomSuffix = "_PRIVATE";

    using Persistent::Persistent;

    // With the number of players in the room that is being filled; 4 once the game is due.
    engine::Event<int> onPlayerJoinedRoomListener;
    // A game starts or is rejoined. This comes before any of the next three.
    engine::Event<const std::string&> onChatChannelListener;
    // A new game starts, with the local seat of its first player.
    engine::Event<int> onFirstPlayerListener;
    // The device is back in its room, after a restart or after a lost connection. The listener
    // has to take up the game again, by RequestGameState or LoadGameState.
    engine::Event<> onPlayerRejoinedListener;
    engine::Event<> onPlayerReconnectedListener;
    // The answer to RequestGameState, checked and turned to this device's seats. The game must go
    // on from it.
    engine::Event<const GameState&> onGameStateListener;
    // An online game was played to its end and booked; carries whether it was won.
    engine::Event<bool> onGameSettledListener;
    // Every snapshot of the match as it is taken. A device that catches up with the log takes
    // several in one frame, of which LatestCheckpoint keeps only the last.
    engine::Event<const Checkpoint&> onCheckpointListener;

    // The connection (network_manager.cpp).

    // Connects as the logged-in player. That ends on the home screen, or back in the game that
    // the last run left unfinished.
    void ApplyUserIdAndConnect();
    // Leaves the match for good and clears its traces. A stake is refunded if no game started.
    void ResetRoomProperties();
    // From the search for a room to the end of the game.
    bool IsInMatch() const { return phase >= Phase::Seeking; }

    bool IsConnected() const { return client.IsConnected(); }
    bool IsMasterClient() const { return client.IsMaster(); }
    bool IsInRoom() const { return client.Room() != nullptr; }
    bool IsInLobby() const { return client.GetState() == State::InLobby; }
    bool IsConnectedToLevel() const { return IsConnected() && IsInRoom(); }
    bool IsRoomReady() const { return IsInRoom() && GetRoomPlayerCount() == GetRoomMaxSlots(); }
    int GetRoomMaxSlots() const { return IsInRoom() ? client.Room()->maxPlayers : 0; }
    int GetRoomPlayerCount() const { return IsInRoom() ? client.Room()->PlayerCount() : 0; }
    // The user's number in the room and place in its order of joining; -1 outside a room.
    int GetPlayerID() const;
    int GetPlayerIndex() const;
    const std::string& GetUserId() const { return client.UserId(); }
    double GetTime() const { return client.ServerTime(); }
    // Of the first disconnect; empty before it.
    std::string GetDisconnectCause() const;

    // Match-making (network_manager_matchmaking.cpp).

    // Each connects if need be, charges the stake on entering the room, and ends in a game or on
    // the home screen with the stake refunded. During a match they do nothing.
    void JoinRandomRoom();
    void JoinGameRoom(const std::string& roomId);
    void JoinPrivateRoom(const std::string& roomId);
    // Leaves and refunds. It does nothing once the game has started.
    void CancelMatchMaking();
    // The room that is being filled; empty when there is none, or it has no name yet.
    std::string GetWaitingRoomName() const;
    // Of the room that is being filled; null when the device is in none.
    RoomCountdown* GetCountdown() { return phase == Phase::Waiting ? &countdown : nullptr; }

    // Moves (network_manager_moves.cpp).

    std::optional<TableMove> TakeMove(PlayerPosition seat) override;
    void SendMove(PlayerPosition seat, const TableMove& move) override;
    bool DoesNeedHelp(PlayerPosition seat) const override;
    void ReloadPlayerInGame(PlayerPosition seat) override;
    int MovesBehind() const override;
    bool IsAlone() const override;
    std::uint64_t SharedSeed() const override;
    int GetPlayerRemoteIndex() const override { return seating.playerRemoteIndex; }
    // The turn whose move is due.
    platform::Turn GetTurn() const { return turn; }
    const Seating& GetSeating() const { return seating; }

    // Presence (network_manager_presence.cpp).

    void Disconnect(bool ignoreMaster) override;
    void SettleGame(bool won) override;
    // Goes home, with the message that the game is lost.
    void GiveUpGame();
    // Null for a bot, for a player who has left for good, and outside a room.
    const platform::RoomPlayer* GetPlayer(PlayerPosition seat) const;
    bool IsPlayerActive(PlayerPosition seat) const;
    bool IsPlayerConnected(PlayerPosition seat) const;

    // Snapshots (network_manager_snapshots.cpp).

    void SaveGameState(const GameState& state) override;
    // The saved game, if it is this match's and the room still has the moves that follow it. The
    // game must go on from it.
    std::optional<GameState> LoadGameState();
    // Asks the master for the game. It may be repeated until onGameStateListener is raised.
    void RequestGameState();
    // Of the running game; none while the device is finding its way back.
    const std::optional<Checkpoint>& LatestCheckpoint() const { return latest; }

private:
    using State = platform::RealtimeClient::State;

    enum class Phase {
        LoggedOut,  // A stored match is still to be judged, so it is left alone.
        LoggingIn,  // On the way to the first lobby.
        Idle,       // No match. The connection may come and go.
        Seeking,    // On the way into a room.
        Waiting,    // In a room that is being filled; the stake is held.
        Playing,    // In a room whose game has started.
        Returning,  // On the way back into that room.
    };

    // A player who has asked for the game state.
    struct WaitingPlayer {
        std::string requestId;
        double nextAnswerTime = 0;
    };

    void OnEnabled() override;
    ShellLink& Shell() const;
    PlayerData& Record() const;

    void Connect();
    protocol::TextMap Identity() const;
    void OnLobbyEntered(const std::string& heldRoom);
    void RouteAfterLogin(const std::string& heldRoom);
    void OnRoomEntered();
    void LeaveMatch();
    void GoHome();

    void Seek(std::string roomId, bool visible);
    engine::Routine SeekRoom(std::string roomId, protocol::RoomTerms options);
    void EnterNewRoom();
    engine::Routine MatchMakinTimeOut();
    engine::Routine StartNewGame();
    bool IsUnansweredChallenge() const;
    void TimeOut();
    void OnJoinRefused();
    void OnRoomLeft();
    void StartGameListener(const protocol::Move& opening);

    void SendData(const std::string& seatId, const ServerData& message);
    void SendNotice(const ServerData& message, platform::Turn about);
    const std::string& SeatId(PlayerPosition seat) const;
    TableMove ReadMove(const protocol::Move& move, PlayerPosition seat) const;

    void OnDisconnected(platform::DropReason cause);
    void NetworkConnectionStatus(bool state);
    void OnRosterChanged();
    void ReturnToRoom(const std::string& heldRoom);
    void PlayerRejoinedListener();

    void OnNotice(const protocol::Notice& notice);
    void TakeAnswer(const protocol::Notice& notice, GameState state);
    void SendGameState();
    std::optional<GameState> ResumeFrom(Checkpoint checkpoint);
    bool WriteSavedGame(const GameState& state);

    platform::RealtimeClient& client = Use<platform::RealtimeClient>();
    Stake stake{GetRuntime()};
    Phase phase = Phase::LoggedOut;
    protocol::TextMap publishedIdentity;
    std::optional<platform::DropReason> firstDropReason;
    bool tokenRefused = false;

    // The rest lasts for one match.
    engine::RoutineHandle matchMaking;
    std::string soughtRoom;
    RoomCountdown countdown;
    Seating seating;
    platform::Turn turn = 0;
    platform::Turn savedTurn = 0;
    std::optional<Checkpoint> latest;
    std::string gameStateRequestId;
    PerSeat<WaitingPlayer> waitingPlayers;
    bool lostNetwork = false;
    int reconnectionAttempts = 0;
};

}  // namespace baloot
