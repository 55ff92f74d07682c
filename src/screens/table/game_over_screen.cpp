/*
 * Shows the result of a finished game for a fixed time and then returns to the home screen. Build
 * makes a box for the winners and one for the losers, with two portrait slots each. GameOver fills
 * them through Show, raises the event that updates the statistics, pops the boxes in and waits.
 * Show orders the seats by who won, and FillSlot puts a name and a picture into each slot.
 */
#include "screens/table/game_over_screen.h"

#include "screens/common/pieces.h"
#include "screens/table/ornaments.h"
#include "screens/table/view/seat_panel.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/catalogue/audio.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;
using enum PlayerPosition;

constexpr float kSecondsShown = 11;

// Who stands in the winners' two slots and then in the losers' two.
constexpr std::array kSlotsAfterWin{SOUTH, NORTH, EAST, WEST};
// The winning side has to come first, because Show deals the first two seats to the winners' box.
constexpr std::array kSlotsAfterLoss{WEST, EAST, NORTH, SOUTH};

}  // namespace

void GameOverScreen::Subscribe() {
    Listen(updateStatisticsListener, [this] { Record().UpdatePlayerStatistics(); });
}

void GameOverScreen::Build() {
    CreateRoot(Skin().PIXEL_LESS_TRANSPARENT, "GameOverScreen");
    // The last two arguments are the heights of the team text and of the portraits. The score lies
    // W(7) under the team text, here at -W(12).
    winners = CreateBox({MiddleCenter, {W(80), H(40)}, {0, H(10)}}, -W(5), -W(10));
    losers = CreateBox({MiddleCenter, {W(80), H(20)}, {0, -H(25)}}, W(4), 0);

    const ui::Widget top = Gui().CreateImage(Skin().PIXEL_TRANSPARENT, "popUpTopBase", winners.base,
                                             {TopCenter, ui::kZero, {0, W(14)}});
    Localize(CreateSuitRibbon(*this, top, -W(23), "GAME OVER", kRibbonInk), UiText::GameOver);
    winnerImageTxt =
        Gui().CreateImage(Skin().ENGLISH_IMAGE_TEXTS[ImageText::Winner], "winnerImageTxt",
                          winners.base, {MiddleCenter, {W(25), W(15)}, {0, W(8)}});
    winningAmount = Gui().CreateText("winningAmount", winners.base,
                                     {MiddleCenter, {W(25), W(5)}, {W(15), -W(25)}}, FontSize(2),
                                     textalign::Left);
    Gui().CreateImage(Skin().REWARD_COINS_ICON, "coin_1", winners.base,
                      {MiddleCenter, {W(12), W(7)}, {-W(5), -W(25)}});
    confetti = CreateScoreConfetti(*this);
}

GameOverScreen::TeamBox GameOverScreen::CreateBox(const Placement& placement, float textY,
                                                  float slotY) const {
    const ui::Widget base = Gui().CreateImage(Skin().BASE_WITH_BORDER, "Base", Root(), placement);
    return {
        base,
        Gui().CreateText("name", base, {MiddleCenter, {W(35), W(5)}, {0, textY}}, FontSize(3)),
        Gui().CreateText("value", base, {MiddleCenter, {W(35), W(6)}, {0, textY - W(7)}},
                         FontSize(3)),
        {CreateSlot(base, MiddleLeft, {W(15), slotY}),
         CreateSlot(base, MiddleRight, {-W(15), slotY})},
    };
}

GameOverScreen::Slot GameOverScreen::CreateSlot(const ui::Widget& box, alignment side,
                                                ui::Vec2 position) const {
    const Placement frame{.size = {W(18), W(22)}};
    const ui::Widget group = Gui().CreateImage(Skin().PIXEL_TRANSPARENT, "profileBase", box,
                                               {side, {W(22), W(25)}, position});
    const ui::Widget mask = Gui().CreateImage(Skin().profileMask, "profileImage", group, frame);
    mask.AddMask(ui::MaskPicture::Hidden);
    Slot slot{
        Gui().CreateImage(Skin().AVATAR_GUEST_1_, "profileImage", mask,
                          {MiddleCenter, {W(18), W(18)}, {0, W(2)}}),
        Gui().CreateText("name", mask, {BottomCenter, {W(15), W(4)}, {0, W(3)}}, FontSize(3))};
    // Added after the mask and outside it, so the border lies over the portrait and is not
    // clipped.
    Gui().CreateImage(Skin().profileBorder, "profileBorder", group, frame);
    return slot;
}

engine::Routine GameOverScreen::GameOver(int southNorthScore, int eastWestScore, Seats players) {
    Show({southNorthScore, eastWestScore}, players);
    // Raised before the wait, so the statistics do not depend on the screen staying up for the
    // full time.
    updateStatisticsListener.Raise();
    PopIn(winners.base, 0);
    PopIn(losers.base, 0);
    co_await engine::Seconds(kSecondsShown);
    Shell().GetHomeScreen(true, false);
    SetInactive();
}

void GameOverScreen::Show(const PerTeam<int>& scores, const Seats& players) {
    // The result is seen from the south and north team, and equal scores count as a loss.
    const bool won = scores.southNorth > scores.eastWest;
    if (won) {
        confetti.PlayConfetti();
        Shell().PlaySound(Audio::winner);
    }
    const auto& lettering =
        Skin().IsEnglish() ? Skin().ENGLISH_IMAGE_TEXTS : Skin().ARABIC_IMAGE_TEXTS;
    // Set on each showing, because Build puts in the English picture whatever the language is.
    winnerImageTxt.SetSprite(lettering[ImageText::Winner]);
    const bool training = Shell().GetGameMode() == GameMode::TUTORIAL;
    // The stored bet is an index into rewards. The amount is the reward for that stake whichever
    // team won, and a tutorial game shows 0.
    winningAmount.SetText(std::to_string(training ? 0 : Constants::rewards.at(Record().GetBet())));

    const std::array guests{Skin().AVATAR_GUEST_1_, Skin().AVATAR_GUEST_2, Skin().AVATAR_GUEST_3,
                            Skin().AVATAR_GUEST_4};
    const auto& seats = won ? kSlotsAfterWin : kSlotsAfterLoss;
    // This index runs on across both boxes. With 100 for south and north against 152, the winners'
    // box gets WEST, EAST, Them and 152, and the losers' box gets NORTH, SOUTH, Us and 100.
    std::size_t next = 0;
    for (const TeamBox* box : {&winners, &losers}) {
        const Team team = TeamOf(seats[next]);
        box->teamTxt.SetText(Skin().Text(team == Team::SouthNorth ? UiText::Us : UiText::Them));
        box->scoreTxt.SetText(std::to_string(scores[team]));
        for (const Slot& slot : box->slots) {
            // Each seat must have a player, as its entry is dereferenced. The guest picture goes
            // by slot and not by seat.
            FillSlot(slot, *players[seats[next]], guests[next]);
            ++next;
        }
    }
}

// The guest picture stands in until the download ends, so no face of an earlier game shows. A long
// name is cut as at the table, since fitted whole under the portrait it would be too small to read.
void GameOverScreen::FillSlot(const Slot& slot, const IPlayerManager& player,
                              const ui::Sprite& guest) {
    slot.nameTxt.SetText(DisplayName(PlayerName(*this, player)));
    slot.profileImage.SetSprite(guest);
    if (player.AvatarUrl().empty()) return;
    // The download runs as a routine of its own, so neither the animation nor the return to the
    // home screen waits for it.
    Run(Utilities::Instance(GetRuntime()).DownloadPicture(player.AvatarUrl(), slot.profileImage));
}

}  // namespace baloot
