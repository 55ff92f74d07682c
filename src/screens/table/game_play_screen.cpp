/*
 * Passes what happens in a running game on to the parts of the table, which sit together in one
 * TableView that Build creates. Methods that display something return early unless the table is
 * shown, while those that fill the seats or clear up ask only whether `view` exists. Clearing is
 * layered: DealOver and AbandonGame both go through ClearDeal, which stops the timers and then
 * empties hands, trick, badges and deal score. `contractType` outlives a deal and is read by the
 * card methods to order the hands.
 */
#include "screens/table/game_play_screen.h"

#include <algorithm>

#include "screens/table/view/table_view.h"
#include "shell/catalogue/audio.h"
#include "shell/message_screen.h"
#include "shell/ui_manager.h"

namespace baloot {

GamePlayScreen::GamePlayScreen(engine::SceneObject& object) : Screen(object, Screens::GAME) {}

GamePlayScreen::~GamePlayScreen() = default;

void GamePlayScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Table], "GameScreen");
    view = std::make_unique<TableView>(*this, onMsgSendListener);
    OnClick(view->chat.HomeButton(), [this] { BackButtonConfirm(); });
}

void GamePlayScreen::OnOpened() {
    view->chat.LayOutPhrases();
}

void GamePlayScreen::Subscribe() {
    Listen(Sibling<MessageScreen>().onPositive, &GamePlayScreen::GoToHome);
    // Cards come and go, so they have no click handlers of their own.
    Listen(Gui().onButtonClickListener, [this](const ui::Widget& go) {
        // Until Build has run there is no view, and a tap that comes earlier is dropped.
        if (view) view->choice.OnTap(go);
    });
}

void GamePlayScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    view->entrance.Play();
    view->deck.PopIn();
}

void GamePlayScreen::ScreenOutAnimation(bool animation) {
    // The entrance is stopped on both ways out, so a table that closes during it does not go on
    // being animated.
    view->entrance.Stop();
    if (animation) {
        HideAfter(0);
    } else {
        SetInactive();
    }
}

// Guards every use of a position as an index into view->seats: NONE and anything above it is no
// seat. It also relies on a shown table having its view.
bool GamePlayScreen::Shows(PlayerPosition playerPosition) const {
    return IsShown() && playerPosition < PlayerPosition::NONE;
}

void GamePlayScreen::BackButtonConfirm() {
    if (!view) return;
    const bool training = Shell().gameMode == GameMode::TUTORIAL;
    // The home button's object travels with the question as its mark, by which GoToHome knows the
    // answer again.
    Shell().GetMessageScreen(view->chat.HomeButton().Object(),
                             training ? MessageText::LeaveTraining : MessageText::LeaveGame, true);
}

// The message screen reports a yes to whatever it has asked, so only a yes that carries the home
// button's object leaves the table.
void GamePlayScreen::GoToHome(const engine::ObjectRef& source) {
    if (view && source == view->chat.HomeButton().Object()) Shell().GetHomeScreen(true, false);
}

void GamePlayScreen::SetPlayerData(const Seats& players) {
    if (!view) return;
    for (const PlayerPosition seat : kSeats) view->seats[seat].panel.ShowPlayer(*players[seat]);
    view->deck.Show();
}

void GamePlayScreen::SetDealer(PlayerPosition playerPosition) {
    if (!IsShown()) return;
    // Visiting every seat takes the badge from the former dealer in the same pass. With NONE no
    // seat keeps one.
    for (const PlayerPosition seat : kSeats) {
        view->seats[seat].panel.ShowDealerBadge(seat == playerPosition);
    }
}

void GamePlayScreen::ShowContract(PlayerPosition playerPosition, const Contract& contract) {
    if (!IsShown()) return;
    // The old badge goes before the position is tested, so a contract that belongs to no seat
    // still clears it.
    for (TableSeat& seat : view->seats) seat.panel.HideContractBadge();
    if (Shows(playerPosition)) view->seats[playerPosition].panel.ShowContractBadge(contract.Type);
    contractType = contract.Type;
}

void GamePlayScreen::ClearContract() {
    if (IsShown()) view->ClearContract();
}

void GamePlayScreen::ShowBiddingInfo(const IPlayerManager& currentPlayer, BidType bidType,
                                     bool syncState) {
    if (!IsShown()) return;
    view->bidding.Show(DisplayName(PlayerName(*this, currentPlayer)), bidType, syncState);
}

void GamePlayScreen::UpdateFinalScore(int northSouthScore, int eastWestScore) {
    if (IsShown()) view->header.ShowGameScore({northSouthScore, eastWestScore});
}

void GamePlayScreen::UpdateCurrentScore(int northSouthScore, int eastWestScore) {
    if (IsShown()) view->header.ShowDealScore({northSouthScore, eastWestScore});
}

void GamePlayScreen::ChoosingProjects(bool choosing) {
    if (!IsShown()) return;
    if (choosing) {
        view->chat.DeActivateChat();
    } else {
        view->chat.ActivateChat();
    }
    // The prompt needs the room below, so the panel goes up from -H(50) to -H(40) and comes back
    // afterwards.
    view->seats[PlayerPosition::SOUTH].panel.SlideTo(choosing ? -H(40) : -H(50));
}

void GamePlayScreen::Announcements(PlayerPosition playerPosition, const std::string& msg) {
    if (Shows(playerPosition)) view->seats[playerPosition].bubble.ShowText(msg);
}

void GamePlayScreen::Emoticons(PlayerPosition playerPosition, std::size_t index) {
    if (!Shows(playerPosition)) return;
    view->seats[playerPosition].bubble.ShowEmoji(Skin().EMOJI_ICONS.at(index));
}

void GamePlayScreen::ShowProjects(PlayerPosition playerPosition, const ProjectList& combinations) {
    if (!Shows(playerPosition)) return;
    TableSeat& seat = view->seats[playerPosition];
    seat.projects.Show(combinations, seat.bubble);
}

void GamePlayScreen::StartTimer(PlayerPosition playerPosition, float time) {
    if (!IsShown()) return;
    // The spinners of all seats stop first, so the turn passes from one seat to the next without
    // two of them running. A position that is no seat only stops them.
    for (TableSeat& seat : view->seats) seat.timer.StopSpinner();
    if (Shows(playerPosition)) view->seats[playerPosition].timer.Start(time);
}

bool GamePlayScreen::TimerRuns() const {
    return view && std::ranges::any_of(
                       view->seats, [](const TableSeat& seat) { return seat.timer.IsDraining(); });
}

// Indexes the seats without asking Shows, so the caller must pass a real seat.
bool GamePlayScreen::TimerRuns(PlayerPosition playerPosition) const {
    return view && view->seats[playerPosition].timer.IsDraining();
}

// Stops the bars and also the TimeOver sound, which would otherwise be left playing after the turn
// it belongs to.
void GamePlayScreen::ResetTimer() {
    if (!view) return;
    for (TableSeat& seat : view->seats) seat.timer.Stop();
    Shell().StopSound(Audio::TimeOver);
}

void GamePlayScreen::DealOver() {
    if (view) ClearDeal(true);
}

void GamePlayScreen::AbandonGame() {
    if (!view) return;
    // Clearing without animation makes ClearCards finish the flights at once, so no card is still
    // under way when the seats are vacated.
    ClearDeal(false);
    view->entrance.Stop();
    view->choice.Reset();
    view->header.ShowGameScore({});
    // ClearDeal leaves names, spinners and bubbles alone, because the same players stay for the
    // next deal. Here they go too.
    for (TableSeat& seat : view->seats) {
        seat.panel.Vacate();
        seat.timer.StopSpinner();
        seat.bubble.Reset();
    }
}

// The caller has checked that `view` exists. The game score is not touched, only the score of the
// deal.
void GamePlayScreen::ClearDeal(bool animation) {
    ResetTimer();
    for (TableSeat& seat : view->seats) {
        seat.projects.Clear();
        seat.panel.ShowDealerBadge(false);
    }
    view->header.ShowDealScore({});
    ClearCards(animation);
    view->ClearContract();
    view->lastTrick.ClearLastTrick();
    view->chat.DeActivateChat();
}

}  // namespace baloot
