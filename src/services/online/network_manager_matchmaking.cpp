#include <utility>

#include "core/foundations/settings.h"
#include "engine/runtime/log.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/shell_link.h"

namespace baloot {
namespace {

constexpr int kConnectAttempts = 3;
constexpr float kSecondsPerAttempt = 5;
constexpr float kPauseBeforeGame = 1;
// How long the master may take over a step that is due before the others give up on it.
constexpr float kPatienceWithMaster = 30;
constexpr int kPrivateStakeIndex = 0;

}  // namespace

void NetworkManager::JoinRandomRoom() {
    if (IsInMatch()) return;
    // A login that ended under the stake popup has reset the mode that the home screen chose.
    Shell().SetGameMode(GameMode::CLASSIC);
    Seek("", true);
}

void NetworkManager::JoinGameRoom(const std::string& roomId) {
    if (!roomId.empty()) Seek(roomId, false);
}

void NetworkManager::JoinPrivateRoom(const std::string& roomId) {
    if (roomId.empty() || IsInMatch()) return;
    Record().SetBet(kPrivateStakeIndex);
    Shell().SetPlayMode(kSeatCount);
    Shell().SetGameMode(GameMode::PRIVATE);
    Seek(roomId, false);
}

void NetworkManager::CancelMatchMaking() {
    if (phase == Phase::Seeking || phase == Phase::Waiting) ResetRoomProperties();
}

std::string NetworkManager::GetWaitingRoomName() const {
    if (phase == Phase::Waiting && IsInRoom()) return client.Room()->name;
    return phase == Phase::Seeking ? soughtRoom : "";
}

void NetworkManager::Seek(std::string roomId, bool visible) {
    if (IsInMatch()) return;
    const Settings& settings = Shared<Settings>();
    const protocol::RoomTerms options{
        .visible = visible,
        .maxPlayers = static_cast<std::uint32_t>(Shell().GetMaxPlayers()),
        .playerTtl = static_cast<std::uint32_t>(settings.playerTtl),
        .roomTtl = static_cast<std::uint32_t>(settings.roomTtl)};
    phase = Phase::Seeking;
    soughtRoom = roomId;
    if (IsConnected() && Identity() != publishedIdentity) Connect();
    matchMaking = Run(SeekRoom(std::move(roomId), options));
}

// Entering the room stops this routine.
engine::Routine NetworkManager::SeekRoom(std::string roomId, protocol::RoomTerms options) {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (client.GetState() == State::Disconnected) Connect();
        for (float waited = 0; waited < kSecondsPerAttempt; waited += FrameTime()) {
            if (IsInLobby()) client.JoinRoom(roomId, options);
            co_await engine::NextFrame();
        }
    }
    TimeOut();
}

void NetworkManager::EnterNewRoom() {
    matchMaking.Stop();
    phase = Phase::Waiting;
    Record().ForgetRoom();
    Record().SetRoomId(client.Room()->name);
    WriteSavedGame({.PlayerState = PlayerStates::NEWGAME});
    stake.Charge();
    matchMaking = Run(MatchMakinTimeOut());
    onPlayerJoinedRoomListener.Raise(GetRoomPlayerCount());
}

// Every member counts down, so whoever is master when the time is up can close the room.
engine::Routine NetworkManager::MatchMakinTimeOut() {
    const bool isPrivate = client.Room()->name.ends_with(kPrivateRoomSuffix);
    int players = GetRoomPlayerCount();
    countdown = {players, isPrivate};
    bool closing = false;
    while (IsInRoom() && client.Room()->roster.open) {
        if (players != GetRoomPlayerCount()) {
            players = GetRoomPlayerCount();
            countdown = countdown.Recount(players, isPrivate);
        }
        const bool timeIsUp = countdown.TimeLeft() <= 0;
        if (timeIsUp && IsUnansweredChallenge()) co_return GoHome();
        if (countdown.IsOverdue(kPatienceWithMaster)) co_return TimeOut();
        if ((timeIsUp || IsRoomReady()) && IsMasterClient() && !std::exchange(closing, true)) {
            client.CloseRoom();
        }
        co_await engine::NextFrame();
        countdown.Advance(FrameTime());
    }
    onPlayerJoinedRoomListener.Raise(kSeatCount);
    co_await engine::Seconds(kPauseBeforeGame);
    co_await StartNewGame();
}

// Nobody can enter a closed room, so the master seats exactly who is there. If it drops first, the
// next master does. The relay takes only one opening, whose arrival stops this routine.
engine::Routine NetworkManager::StartNewGame() {
    bool sent = false;
    for (float waited = 0; waited < kPatienceWithMaster; waited += FrameTime()) {
        if (!sent && IsMasterClient()) {
            if (IsUnansweredChallenge()) co_return GoHome();
            std::vector<std::string> playerIds;
            for (const auto& player : client.Room()->roster.players) {
                playerIds.push_back(player.playerId);
            }
            SendData(SeatId(PlayerPosition::NONE),
                     {.parameter = Parameter::GAMESTATE,
                      .movesOver = true,
                      .value = MakeNewGame(GetRuntime(), std::move(playerIds))});
            sent = true;
        }
        co_await engine::NextFrame();
    }
    TimeOut();
}

bool NetworkManager::IsUnansweredChallenge() const {
    return Shell().GetGameMode() == GameMode::CHALLENGE && GetRoomPlayerCount() < 2;
}

void NetworkManager::TimeOut() {
    GoHome();
    Shell().GetMessageScreen({}, MessageText::ServerTimeOut, false);
}

// The room is not to be had, by this player or not for now.
void NetworkManager::OnJoinRefused() {
    if (phase == Phase::Seeking) return TimeOut();
    GiveUpGame();
}

// The relay ends a match-making room whose master has not opened the game in time.
void NetworkManager::OnRoomLeft() {
    if (phase == Phase::Waiting) return TimeOut();
    if (phase == Phase::Playing || phase == Phase::Returning) GiveUpGame();
}

void NetworkManager::StartGameListener(const protocol::Move& opening) {
    if (phase != Phase::Waiting || opening.turn != turn || !opening.seat.empty()) return;

    const std::optional<ServerData> message = GetFromByte(opening.payload);
    const GameState* state = message ? std::get_if<GameState>(&message->value) : nullptr;
    const auto seated = state ? Seating::FromNewGame(*state, GetUserId()) : std::nullopt;
    if (!seated) {
        engine::LogWarning("The master opened a game that cannot be played");
        return TimeOut();
    }

    matchMaking.Stop();
    phase = Phase::Playing;
    stake.Spend();
    seating = *seated;
    seating.Store(Record());
    Shell().SetPlayMode(kSeatCount - static_cast<int>(seating.bots.size()));
    ++turn;
    SaveGameState({.PlayerState = PlayerStates::NEWDEAL, .SenderIndex = seating.playerRemoteIndex});

    onChatChannelListener.Raise(seating.chatChannel);
    onFirstPlayerListener.Raise(SeatIndex(seating.firstPlayer));
}

}  // namespace baloot
