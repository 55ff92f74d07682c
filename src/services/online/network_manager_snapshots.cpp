#include <utility>

#include "engine/runtime/log.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/saved_game/save_load_manager.h"
#include "services/utilities.h"

namespace baloot {
namespace {

// However often a player asks, answering must not push the master over the server's rate limit.
constexpr double kSecondsBetweenAnswers = 1;

// A saved snapshot answers no request, so its RequestId is free to hold this and the turn. In the
// same file, they cannot be parted from the snapshot by a crash.
std::string BookmarkPrefix(const Seating& seating) {
    return seating.chatChannel + ':';
}

std::optional<platform::Turn> BookmarkedTurn(const GameState& state, const Seating& seating) {
    const std::string prefix = BookmarkPrefix(seating);
    if (!state.RequestId.starts_with(prefix)) return std::nullopt;
    const std::optional<int> turn = ParseInt(state.RequestId.substr(prefix.size()));
    if (!turn || *turn < 0) return std::nullopt;
    return static_cast<platform::Turn>(*turn);
}

}  // namespace

void NetworkManager::SaveGameState(const GameState& state) {
    if (!IsInMatch()) {
        WriteSavedGame(state);
        return;
    }
    latest = {turn, state};
    onCheckpointListener.Raise(*latest);
    GameState bookmarked = state;
    bookmarked.RequestId = BookmarkPrefix(seating) + std::to_string(turn);
    if (WriteSavedGame(bookmarked)) savedTurn = turn;
    SendGameState();
}

std::optional<GameState> NetworkManager::LoadGameState() {
    try {
        GameState state = SaveLoadManager::Load(GetRuntime().Files());
        const std::optional<platform::Turn> bookmark = BookmarkedTurn(state, seating);
        if (!bookmark || state.SenderIndex != seating.playerRemoteIndex) return std::nullopt;
        return ResumeFrom({*bookmark, std::move(state)});
    } catch (const std::runtime_error& error) {
        engine::LogWarning("The saved game cannot be read: {}", error.what());
        return std::nullopt;
    }
}

void NetworkManager::RequestGameState() {
    if (gameStateRequestId.empty()) {
        gameStateRequestId = Utilities::Instance(GetRuntime()).GenerateGuestId();
    }
    SendNotice({.parameter = Parameter::REQUESTS,
                .networkIndex = seating.playerRemoteIndex,
                .value = gameStateRequestId},
               turn);
}

void NetworkManager::OnNotice(const protocol::Notice& notice) {
    const PlayerPosition sender = seating.SeatOf(notice.sender);
    if (phase != Phase::Playing || sender == PlayerPosition::NONE) return;
    std::optional<ServerData> message = GetFromByte(notice.payload);
    if (!message) return;

    if (GameState* state = std::get_if<GameState>(&message->value)) {
        if (state->PlayerState == PlayerStates::SYNCED) {
            waitingPlayers[sender].requestId.clear();
        } else if (state->SenderIndex == seating.RemoteIndexOf(sender)) {
            TakeAnswer(notice, std::move(*state));
        }
    } else if (const std::string* id = std::get_if<std::string>(&message->value)) {
        if (message->parameter != Parameter::REQUESTS || id->size() > protocol::kMaxNameBytes)
            return;
        waitingPlayers[sender].requestId = *id;
        SendGameState();
    }
}

void NetworkManager::TakeAnswer(const protocol::Notice& notice, GameState state) {
    if (gameStateRequestId.empty() || state.RequestId != gameStateRequestId ||
        notice.sender != client.Room()->roster.master) {
        return;
    }
    const std::optional<GameState> resumed = ResumeFrom({notice.turn, std::move(state)});
    if (resumed) onGameStateListener.Raise(*resumed);
}

// The latest snapshot will do, however old: the room's log holds every move since.
void NetworkManager::SendGameState() {
    if (!IsMasterClient() || !latest) return;
    for (WaitingPlayer& player : waitingPlayers) {
        if (player.requestId.empty() || GetRuntime().Time() < player.nextAnswerTime) continue;
        GameState answer = latest->state;
        answer.RequestId = std::exchange(player.requestId, "");
        player.nextAnswerTime = GetRuntime().Time() + kSecondsBetweenAnswers;
        SendNotice({.parameter = Parameter::GAMESTATE, .value = std::move(answer)}, latest->turn);
    }
}

std::optional<GameState> NetworkManager::ResumeFrom(Checkpoint checkpoint) {
    // A turn with no move before it lies in the future; one before the log has lost its sequel.
    const platform::RoomView* room = client.Room();
    if (room == nullptr || checkpoint.turn < room->firstTurn ||
        (checkpoint.turn > room->firstTurn && !room->HasMoveIn(checkpoint.turn - 1))) {
        return std::nullopt;
    }

    GameState& state = checkpoint.state;
    if (state.PlayerState < PlayerStates::NEWDEAL || state.PlayerState > PlayerStates::RESULT) {
        return std::nullopt;
    }
    state.AlignGameState(seating.playerRemoteIndex);
    state.SenderIndex = seating.playerRemoteIndex;
    state.FirstPlayer = SeatIndex(seating.firstPlayer);
    state.TimeMachineDuration = 0;
    state.RequestId.clear();

    turn = checkpoint.turn;
    // Nothing that the room still has may be forgotten until this snapshot is on the disk.
    savedTurn = room->firstTurn;
    SaveGameState(state);
    if (!gameStateRequestId.empty()) {
        const GameState synced{.RequestId = std::exchange(gameStateRequestId, ""),
                               .PlayerState = PlayerStates::SYNCED};
        SendNotice({.parameter = Parameter::GAMESTATE, .value = synced}, turn);
    }
    return state;
}

// A game that cannot be saved goes on; only the way back after a restart is at risk.
bool NetworkManager::WriteSavedGame(const GameState& state) {
    if (!SaveLoadManager::Save(GetRuntime().Files(), state)) return false;
    if (IsConnected()) Record().SetGameSaveTime(GetRuntime().GetClock().Now());
    return true;
}

}  // namespace baloot
