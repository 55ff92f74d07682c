/*
 * Turns network events into play at the table. ListenToOnlineMatch ties the room's events to the
 * handlers here; a new game, a resumed one and a state that arrives from the network all end in
 * SyncGameState, which runs PlayGame. A returning player first passes through ReturnToTable, whose
 * FetchGame routine asks for the state until one comes or falls back on the saved game. That
 * routine is kept in wayBack and is stopped before another return begins or a game is taken up.
 */
#include <algorithm>

#include "core/seats/ai_player_manager.h"
#include "core/seats/player_manager.h"
#include "screens/table/game_play_screen.h"
#include "services/chat/chat_manager.h"
#include "services/online/network_manager.h"
#include "services/online/player_properties.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

// While another client is master, the saved game is first tried after 4 requests, 8 seconds in,
// and once more after 15 requests, 30 seconds in, before the game is given up.
constexpr int kRequestsBeforeLoading = 4;
constexpr int kMostRequests = 15;
constexpr float kSecondsPerRequest = 2;

// A property that the player has not set becomes an empty string, so a member with an incomplete
// profile still gets a seat.
BotProfileManager IdentityOf(const platform::RoomPlayer& player) {
    const auto property = [&](const char* key) {
        const auto found = player.properties.find(key);
        return found == player.properties.end() ? std::string() : found->second;
    };
    return {.Id = player.playerId,
            .Name = property(properties::kUserName),
            .Level = property(properties::kUserLevel),
            .AvatarUrl = property(properties::kAvatarUrl)};
}

// A seat that is neither a member's nor a bot's was left for good, and gets a made-up guest.
BotProfileManager IdentityAt(NetworkManager& network, PlayerPosition seat) {
    if (const platform::RoomPlayer* player = network.GetPlayer(seat)) return IdentityOf(*player);
    const Seating& seating = network.GetSeating();
    const auto bot = std::ranges::find(seating.bots, seating.chairs[seat], &BotProfileManager::Id);
    if (bot != seating.bots.end()) return *bot;
    return MakeBot(network.GetRuntime(), 1, SeatIndex(seat));
}

Seats OnlineSeats(NetworkManager& network) {
    Seats seats;
    for (const PlayerPosition seat : kSeats) {
        // The names bind in the order of declaration, Id, Name, Level, AvatarUrl; a fifth member
        // would stop this line from compiling.
        const auto [id, name, level, url] = IdentityAt(network, seat);
        // A made-up guest counts as a bot too, since GetPlayer finds no member for that seat.
        const bool isBot = network.GetPlayer(seat) == nullptr;
        if (seat == PlayerPosition::SOUTH) {
            seats[seat] = std::make_shared<PlayerManager>(id, name, level, url, isBot);
        } else {
            seats[seat] = std::make_shared<AIPlayerManager>(id, name, level, url, isBot, false);
        }
    }
    return seats;
}

}  // namespace

void UIManager::ConnectToRealtimeServer() {
    Sibling<NetworkManager>().ApplyUserIdAndConnect();
}

void UIManager::JoinRandomRoom() {
    Sibling<NetworkManager>().JoinRandomRoom();
}

void UIManager::JoinGameRoom(const std::string& roomID) {
    Sibling<NetworkManager>().JoinGameRoom(roomID);
}

void UIManager::JoinPrivateRoom(const std::string& roomID) {
    Sibling<NetworkManager>().JoinPrivateRoom(roomID);
}

void UIManager::ListenToOnlineMatch() {
    auto& network = Sibling<NetworkManager>();
    Listen(network.onFirstPlayerListener, &UIManager::StartNewGame);
    Listen(network.onPlayerRejoinedListener, &UIManager::ReJoinedGame);
    Listen(network.onPlayerReconnectedListener, &UIManager::ReconnectGame);
    Listen(network.onGameStateListener, &UIManager::SyncGameState);
    // Without this, FetchGame could still take up a game after the room's properties were reset.
    Listen(onResetRoomPropertiesListener, [this] { wayBack.Stop(); });

    auto& chat = Sibling<ChatManager>();
    Listen(chat.onMsgRecievedListener, &UIManager::PublishMsg);
    // The lambda keeps a reference to the chat manager, which has to outlive the subscription.
    Listen(Table().onMsgSendListener,
           [&chat](const std::string& msg) { chat.SendChatMessage(msg); });
}

void UIManager::StartNewGame(int firstPlayer) {
    SeatOnlinePlayers();
    SyncGameState({.PlayerState = PlayerStates::NEWDEAL,
                   .FirstPlayer = firstPlayer,
                   .SenderIndex = Sibling<NetworkManager>().GetPlayerRemoteIndex()});
}

void UIManager::ReJoinedGame() {
    GetBusyScreen(BusyType::LOADING, BusyLine::RejoiningGame);
    ReturnToTable();
}

void UIManager::ReconnectGame() {
    GetBusyScreen(BusyType::LOADING, BusyLine::ReconnectingToGame);
    ReturnToTable();
}

void UIManager::ReturnToTable() {
    wayBack.Stop();
    AbandonGame();
    SetPlayMode(static_cast<int>(PlayerData::Instance(GetRuntime()).GetPlayMode()));
    // This mode lasts only as long as the search: SyncGameState calls RestoreGameMode before it
    // starts play.
    gameMode = GameMode::FALLBACK;
    SeatOnlinePlayers();
    wayBack = Run(FetchGame());
}

// Taking up the game stops this routine. The master is asked first; without its answer, the saved
// game and the room's moves lead to the same place.
engine::Routine UIManager::FetchGame() {
    auto& network = Sibling<NetworkManager>();
    for (int requests = 0; network.IsInRoom(); ++requests) {
        // A master tries the saved game in its first round and gives up if there is none. A client
        // that becomes master while it waits does the same in its next round.
        const bool lastResort = network.IsMasterClient() || requests == kMostRequests;
        // The order of the conditions matters, because StartOldGame starts play when it succeeds.
        // If it finds nothing at request 4, the loop goes on asking.
        if ((lastResort || requests == kRequestsBeforeLoading) && StartOldGame()) co_return;
        if (lastResort) co_return network.GiveUpGame();
        network.RequestGameState();
        co_await engine::Seconds(kSecondsPerRequest);
    }
}

bool UIManager::StartOldGame() {
    auto& network = Sibling<NetworkManager>();
    // Taking up the saved game saves it again.
    const double secondsAway = engine::SecondsBetween(
        PlayerData::Instance(GetRuntime()).GetGameSaveTime(), GetRuntime().GetClock().Now());
    std::optional<GameState> state = network.LoadGameState();
    if (!state) return false;

    // The time away counts only for a player alone in the room; with others present, the loaded
    // state is played as it was saved.
    if (network.IsAlone()) state->TimeMachine(secondsAway);
    SyncGameState(*state);
    return true;
}

// Stopping the search first means that a state which arrives while FetchGame waits between
// requests also ends those requests, so the saved game is not started on top of it.
void UIManager::SyncGameState(const GameState& state) {
    wayBack.Stop();
    RestoreGameMode();
    Run(PlayGame(state));
}

// The deal flow takes the overlay away when the table shows its first move.
void UIManager::SeatOnlinePlayers() {
    GetGamePlayScreen();
    GetBusyScreen(BusyType::LOADING, BusyLine::GameStartsSoon);
    SeatPlayers(OnlineSeats(Sibling<NetworkManager>()));
}

}  // namespace baloot
