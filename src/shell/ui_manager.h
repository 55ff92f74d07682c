#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/flow/table_bridge.h"
#include "core/foundations/persistent.h"
#include "engine/ui/widget.h"
#include "services/shell_link.h"

namespace baloot {

class GamePlayScreen;
class Screen;
struct GameState;
enum class Audio;

// The app shell. It starts the user interface, keeps the stack of screens, holds the state that the
// game, the online match and the screens share, and shows the game on the table. The screens are
// its sibling components: Sibling<HomeScreen>() reaches one by its class.
class UIManager final : public Persistent<UIManager>, public ShellLink, public TableBridge {
public:
    using Persistent::Persistent;

    // Raised with a screen's root, and whether to animate, when it comes to the front of the stack
    // and when it leaves the stack.
    engine::Event<const ui::Widget&, bool> onScreenForgroundListener;
    engine::Event<const ui::Widget&, bool> onScreenBackgroundListener;

    // Announcements in words, for whoever wants them. The table itself needs none of the three.
    engine::Event<const std::string&> onBidListener;
    engine::Event<const std::string&> onCombinationListener;
    engine::Event<const std::string&> onBalootListener;
    void BidListener(const std::string& bid) const { onBidListener.Raise(bid); }
    void CombinationListener(const std::string& com) const { onCombinationListener.Raise(com); }
    void BalootListener(const std::string& baloot) const { onBalootListener.Raise(baloot); }

    // Shared state: ui_manager.cpp.

    GameMode gameMode = GameMode::TUTORIAL;
    PlayMode playMode = PlayMode::BOTPLAYER;
    // The size of the room that was last asked for.
    int maxPlayers = 0;
    PlayerStatus playerStatus = PlayerStatus::ACTIVE;
    // Empty until the first game.
    Seats players;

    GameMode GetGameMode() const override { return gameMode; }
    // Also stores the mode, unless it is TUTORIAL or FALLBACK.
    void SetGameMode(GameMode mode) override;
    // Goes back to the stored mode.
    void RestoreGameMode();
    PlayMode GetPlayMode() const override { return playMode; }
    int GetMaxPlayers() const override { return maxPlayers; }
    // Sets the room size, and the play mode when there is one for that many people.
    void SetPlayMode(int people) override;
    PlayerStatus GetPlayerStatus() const { return playerStatus; }
    // IDLE also shows the idle notice over the table, unless a message is showing.
    void SetPlayerStatus(PlayerStatus status);
    void ResetRoomProperties() { onResetRoomPropertiesListener.Raise(); }

    bool ChangeAudioStatus(bool state);
    bool ChangeMusicStatus(bool state);
    void PlaySound(Audio audio);
    void StopSound(Audio audio);

    // The screen stack: ui_manager_stack.cpp.

    // Every screen calls this when it is enabled.
    void Register(Screen& screen);
    // Empty until that screen is built.
    ui::Widget RootOf(Screens screen) const;
    bool IsShown(Screens screen) const { return RootOf(screen).IsActive(); }
    bool IsAtTable() const override { return IsShown(Screens::GAME); }
    // Whether a seat's turn timer drains at the table that shows, or the user's own.
    bool TurnTimerRuns() const;
    bool OwnTurnTimerRuns() const;
    // The screen whose root this is, or NONE.
    Screens GetScreen(const engine::ObjectRef& source) const;
    // The screen that the back key acts on, or NONE.
    Screens CurrentScreen() const;

    // Brings a built screen to the front. If it is in the stack already, all above it leave.
    void GoToScreen(Screens screen);
    // Takes a screen off the stack. HOME and GAME ask the user instead, and REWARD, SCORE and
    // NOTIFICATION ignore it because they hide themselves.
    void DismissScreen(Screens screen, bool animation, bool confirm) override;
    // Takes any screen off the stack, without a question; nothing when it is not in the stack.
    void RemoveScreen(Screens screen, bool animation);
    // Hides a screen at once and leaves the stack as it is.
    void HideScreen(Screens screen);
    // Takes the friends list, and the dialogs that may be open over it, off the stack.
    void CloseSocialScreens();
    void OnBackKey();
    // Asks whether to quit, over the screen with that root.
    void QuitButtonConfirm(const ui::Widget& go);

    // The openers: ui_manager_openers.cpp.

    // Opens a screen and brings it to the front.
    void Open(Screens screen);
    void GetBetScreen() { Open(Screens::BET); }
    void GetBidSelectionScreen() { Open(Screens::BIDSELECTION); }
    void GetFriendsScreen() { Open(Screens::FRIENDS); }
    void GetGameOverScreen() { Open(Screens::GAMEOVER); }
    void GetLeaderboardScreen() { Open(Screens::LEADERBOARD); }
    void GetLuckyCardScreen() { Open(Screens::CARDS); }
    void GetPrivateScreen() { Open(Screens::PRIVATE); }
    void GetPrizesScreen() { Open(Screens::PRIZES); }
    void GetProfileScreen() { Open(Screens::PROFILE); }
    void GetProjectsScreen() { Open(Screens::PROJECTS); }
    void GetRateScreen() { Open(Screens::RATE); }
    void GetScoreScreen() { Open(Screens::SCORE); }
    void GetSettingScreen() { Open(Screens::SETTINGS); }

    void GetLanguageScreen() override;
    // Also abandons the game, unless home is showing already. `reset` gives up the room.
    void GetHomeScreen(bool reset, bool busy) override;
    void GetGamePlayScreen();
    // Looks for any room when `roomId` is empty.
    void GetMatchMakerScreen(const std::string& roomId);
    void GetDailyBonusScreen(int reward);
    // These two are never in the stack.
    void GetSplashScreen() { Show(Screens::SPLASH); }
    void GetNotificationScreen() { Show(Screens::NOTIFICATION); }
    // Shows the banner of a challenge.
    void ShowNotification(const std::map<std::string, std::string>& data) override;
    // An empty text keeps the line, or gives a new kind its standard one. Never in the stack.
    void GetBusyScreen(BusyType busyType, BusyLine line) override;
    // Asks YES or NO with `confirmation`, else offers OK. MessageScreen's events carry `source`.
    void GetMessageScreen(engine::ObjectRef source, MessageText msg, bool confirmation) override;
    void GetMessageScreen(engine::ObjectRef source, const std::string& msg,
                          bool confirmation) override;

    // Starting and ending a game: ui_manager_game.cpp.

    // Plays a game against three bots. Like PlayGame, it is stopped when the game is abandoned.
    engine::Routine StartTraining();
    // Stops the game with all that it has open, and hides the table; nothing before the table was
    // first shown.
    void AbandonGame();

    // Showing the game: ui_manager_table.cpp.

    // False while a game is replayed at speed or the connection is lost.
    bool updateUI = true;

    void ShowBusyScreen(BusyLine line) override { GetBusyScreen(BusyType::LOADING, line); }
    void HideBusyScreen() override { HideScreen(Screens::BUSY); }
    void DealerPlayer(PlayerPosition playerPosition) override;
    engine::Routine DealCardsToPlayers(PlayerPosition playerPosition, CardsCollection cards,
                                       bool animation) override;
    void RevealedCard(Card card) override;
    void BiddingRoundAnnouncements(PlayerPosition playerPosition, bool first) override;
    std::string GetBidText(BidType bid, bool playSound) override;
    void OnPlayerBid(PlayerPosition playerPosition, const std::string& biddingInfo) override;
    void ShowBiddingInfo(const IPlayerManager& currentPlayer, BidType bidType,
                         bool syncState) override;
    void ShowContract(const Contract& contract) override;
    void OnProjectShow(PlayerPosition playerPosition,
                       const std::vector<ProjectType>& projects) override;
    void ShowCardsCombinations(PlayerPosition playerPosition,
                               const ProjectList& combinations) override;
    void OnCardPlayed(PlayerPosition playerPosition, PlayerPosition trickWinner,
                      Card card) override;
    void OnBaloot(PlayerPosition playerPosition, bool isBeloot) override;
    void TrickOver(PlayerPosition trickWinner) override;
    void UpdateCurrentScore(int northSouthScore, int eastWestScore) override;
    void UpdateFinalScore(int northSouthScore, int eastWestScore) override;
    engine::Routine ClearHandUI() override;
    engine::Routine DealOver(DealResult dealResult) override;
    engine::Routine GameOver(int southNorthScore, int eastWestScore, Seats seats) override;
    // Shows a received table chat message at the seat of the player with that id, or drops it.
    void PublishMsg(const std::string& sender, const std::string& msg);

    // Asking the user: ui_manager_prompts.cpp.

    engine::Task<BidType> AskForBid(Contract currentContract, BidList allowedBids,
                                    bool firstRound) override;
    engine::Task<std::vector<ProjectType>> AskForProjects() override;
    engine::Task<Card> PlayCard(CardsCollection allowedCards) override;
    void StartTimer(PlayerPosition playerPosition, bool doubleTime) override;
    void ResetTimer() override;
    void SetUpdateUI(bool state) override;

    // The online match: ui_manager_online.cpp. NetworkManager documents what these four do.

    void ConnectToRealtimeServer() override;
    void JoinRandomRoom();
    void JoinGameRoom(const std::string& roomID);
    void JoinPrivateRoom(const std::string& roomID);

private:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void Positive(const engine::ObjectRef& source);
    void AskBeforeLeaving(Screens screen);
    Screen* FindScreen(Screens screen) const;
    // Opens a screen without putting it in the stack; false when it does not open.
    bool Show(Screens screen);
    void ArrangeScreens();

    // Hands the seats of a new game to the game and to the open table. The user starts ACTIVE.
    void SeatPlayers(const Seats& seats);
    // Plays a seated game from a snapshot to its end, then hides the table and gives up the room.
    engine::Routine PlayGame(GameState state);
    GamePlayScreen& Table() const;
    void RemindIdleUser();

    void ListenToOnlineMatch();
    void StartNewGame(int firstPlayer);
    void ReJoinedGame();
    void ReconnectGame();
    void ReturnToTable();
    void SeatOnlinePlayers();
    engine::Routine FetchGame();
    // False when there is no saved game to go on from.
    bool StartOldGame();
    void SyncGameState(const GameState& state);

    // Runs while the table is seated and waits for its game.
    engine::RoutineHandle wayBack;
    // In drawing order.
    std::map<Screens, Screen*> screens;
    // The last one is the current screen. A screen that hides itself stays until it is removed.
    std::vector<Screens> screensStack;
};

}  // namespace baloot
