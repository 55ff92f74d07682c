/*
 * Runs a training game from seating to its end, and clears up a game that is broken off.
 * StartTraining opens the table, seats the players and then awaits PlayGame, in that order, since
 * seating needs the table and the game needs its seats. AbandonGame stops the routines and puts
 * away the game's screens.
 */
#include "core/flow/game_manager.h"
#include "core/foundations/coroutine_host.h"
#include "core/foundations/random_provider.h"
#include "core/seats/ai_player_manager.h"
#include "core/seats/player_manager.h"
#include "protocol/pages.h"
#include "screens/table/game_play_screen.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeRoomReset = 1;

constexpr Screens kScreensOfAGame[] = {Screens::PROJECTS, Screens::BIDSELECTION, Screens::SCORE,
                                       Screens::GAMEOVER};

// The user, and three bots that always pass.
Seats TrainingSeats(engine::Runtime& runtime) {
    const BackendManager& backend = BackendManager::Instance(runtime);
    const std::string level = std::to_string(PlayerData::Instance(runtime).GetUserLevel());
    const std::string bot = Utilities::Instance(runtime).GenerateBotId();

    Seats seats;
    seats[PlayerPosition::SOUTH] = std::make_shared<PlayerManager>(backend.UserID, backend.UserName,
                                                                   level, backend.AvatarUrl, false);
    // Starts at 1 because the user has the first seat. The three bots share one id and differ in
    // their avatars, numbered 2 to 4.
    for (int index = 1; index < kSeatCount; ++index) {
        seats[SeatAt(index)] = std::make_shared<AIPlayerManager>(
            bot, bot, "1", protocol::AvatarPath(index + 1), true, true);
    }
    return seats;
}

}  // namespace

engine::Routine UIManager::StartTraining() {
    SetPlayMode(kSeatCount);
    gameMode = GameMode::TUTORIAL;
    const int firstPlayer = RandomProvider::Instance(GetRuntime()).Next(0, kSeatCount);
    const GameState state{.PlayerState = PlayerStates::NEWDEAL, .FirstPlayer = firstPlayer};
    GetGamePlayScreen();
    SeatPlayers(TrainingSeats(GetRuntime()));
    co_await PlayGame(state);
}

void UIManager::SeatPlayers(const Seats& seats) {
    playerStatus = PlayerStatus::ACTIVE;
    // The copies share the same player objects, so the shell, the game and the table see one
    // state.
    players = seats;
    GameManager::Instance(GetRuntime()).SetGameManager(seats);
    Table().SetPlayerData(seats);
}

// Takes the state by value, because a coroutine's reference could dangle once it is suspended.
// When AbandonGame stops the routine, the steps after the wait do not run, so the room is not
// given up here.
engine::Routine UIManager::PlayGame(GameState state) {
    co_await GameManager::Instance(GetRuntime()).StartGame(state);
    HideScreen(Screens::GAME);
    co_await engine::Seconds(kPauseBeforeRoomReset);
    ResetRoomProperties();
}

void UIManager::AbandonGame() {
    // Before the table is first built there is no game to stop.
    if (!RootOf(Screens::GAME)) return;
    GameManager::Instance(GetRuntime()).AbandonGame();
    CoroutineHost::Instance(GetRuntime()).StopRoutines();
    // A message over a table that still shows is that game's notice or question.
    if (IsShown(Screens::GAME)) RemoveScreen(Screens::MESSAGE, false);
    for (const Screens screen : kScreensOfAGame) {
        // Both calls are needed: the first takes the screen off the stack, but its hiding may wait
        // for a later frame, while the second hides at once and leaves the stack alone.
        RemoveScreen(screen, false);
        HideScreen(screen);
    }
    Table().AbandonGame();
    // Comes last, since the test for a message above depends on the table still showing.
    HideScreen(Screens::GAME);
}

}  // namespace baloot
