/*
 * Lets the player choose a stake with a slider and starts matchmaking with it. The slider's value
 * is an index into both Constants::bets and Constants::rewards; each change runs ShowStake, which
 * updates the two amounts and decides whether the start button works. Start stores the same index
 * in the player record and opens the matchmaker.
 */
#include "screens/table/bet_screen.h"

#include "screens/common/pieces.h"
#include "screens/table/ornaments.h"
#include "services/player/player_data.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

void BetScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "BetScreen");
    CreateBackButton(*this);
    entrance.AddSlide(CreatePurse(*this), {0, H(10)}, kLateEntry);
    CreateGameTitle(*this, H(25));

    const ui::Widget container = Gui().CreateImage(Skin().BASE_WITH_BORDER, "betContainer", Root(),
                                                   {.size = {W(75), W(30)}});
    const ui::Widget inner = Gui().CreateImage(Skin().popUpInsideBase, "containerInner", container,
                                               {.size = {W(70), W(25)}});
    betValueTxt = CreateAmount(inner, UiText::Bet, "betValueTxt", W(5));
    rewardValueTxt = CreateAmount(inner, UiText::Reward, "rewardValueTxt", -W(5));

    slider = Gui().CreateSlider("Slider", Root(), Skin().loadingBase, Skin().loadingFill,
                                Skin().loadingKnobe, {MiddleCenter, {W(50), W(8)}, {0, -W(25)}});
    // The slider counts entries, so its top is the last index: five bets would give 0 to 4.
    slider.SetSliderMax(Constants::bets.size() - 1);
    slider.OnSliderChanged([this](float) { ShowStake(); });

    startGO = CreateStartButton(*this, "START", FontSize(3));
    Localize(startGO.Child(0), UiText::Start);
    OnClick(startGO, [this] { Start(); });
}

ui::Widget BetScreen::CreateAmount(const ui::Widget& container, UiText label, const char* name,
                                   float y) {
    CreateLabel(label, container, {MiddleRight, {W(25), W(5)}, {-W(20), y}}, FontSize(2),
                textalign::Right);
    return Gui().CreateText(name, container, {MiddleLeft, {W(25), W(5)}, {W(20), y}}, FontSize(2),
                            textalign::Left);
}

void BetScreen::OnOpened() {
    slider.SetSliderValue(0);
    // Called directly, so the texts and the button fit the current balance even if the slider
    // already stood at 0.
    ShowStake();
}

void BetScreen::ScreenInAnimation(bool animation) {
    Page::ScreenInAnimation(animation);
    entrance.Play();
}

void BetScreen::ShowStake() {
    const int bet = Constants::bets.at(StakeIndex());
    betValueTxt.SetText(std::to_string(bet));
    rewardValueTxt.SetText(std::to_string(Constants::rewards.at(StakeIndex())));
    // A balance equal to the bet is enough.
    startGO.SetInteractable(Record().GetBalance() >= bet);
}

void BetScreen::Start() {
    Record().ForgetRoom();
    // The index is stored, not the amount; the game over screen looks up the reward with it.
    Record().SetBet(StakeIndex());
    Shell().GetMatchMakerScreen("");
}

}  // namespace baloot
