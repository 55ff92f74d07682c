#include "screens/table/bet_screen.h"

#include "screens/common/page_parts.h"
#include "screens/table/ornaments.h"
#include "services/player/player_data.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {

using enum alignment;

void BetScreen::Subscribe() {
    Listen(Record().onBalanceUpdateListener, &BetScreen::BalanceUpdate);
}

void BetScreen::Build() {
    const SkinManager& skin = Skin();
    CreateRoot(skin.Backgrounds[Background::Lobby], "BetScreen");
    AddBackButton(*this);
    BuildBalance();
    AddGameTitle(*this);

    const ui::Widget container =
        Gui().CreateImage(skin.BASE_WITH_BORDER, "betContainer", Root(), {.size = {W(75), W(30)}});
    const ui::Widget inner = Gui().CreateImage(skin.popUpInsideBase, "containerInner", container,
                                               {.size = {W(70), W(25)}});
    betValueTxt = BuildAmount(inner, UiText::Bet, "betValueTxt", W(5));
    rewardValueTxt = BuildAmount(inner, UiText::Reward, "rewardValueTxt", -W(5));

    slider = Gui().CreateSlider("Slider", Root(), skin.loadingBase, skin.loadingFill,
                                skin.loadingKnobe, {MiddleCenter, {W(50), W(8)}, {0, -W(25)}});
    slider.SetSliderMax(Constants::bets.size() - 1);
    slider.OnSliderChanged([this](float) { ShowStake(); });

    startGO = AddStartButton(*this, "START", FontSize(3));
    Localize(startGO.Child(0), UiText::Start);
    OnClick(startGO, [this] { Start(); });
}

void BetScreen::BuildBalance() {
    const SkinManager& skin = Skin();
    iapGO = Gui().CreateImage(skin.PIXEL_TRANSPARENT, "iapGO", Root(),
                              {TopRight, {W(40), W(10)}, {-W(20), -H(5)}});
    iapPlace = iapGO.LocalPosition();
    const ui::Widget coinBase =
        Gui().CreateImage(skin.coinsBase, "coinBase", iapGO,
                          {MiddleCenter, {W(40), skin.coinsBase.Size().y}, {-W(5), 0}});
    coinTxt = Gui().CreateText("0", coinBase, {.size = {W(20), W(5)}}, FontSize(3));
}

ui::Widget BetScreen::BuildAmount(const ui::Widget& container, UiText label, const char* name,
                                  float y) {
    Localize(Gui().CreateText("", container, {MiddleRight, {W(25), W(5)}, {-W(20), y}}, FontSize(2),
                              textalign::Right),
             label);
    return Gui().CreateText(name, container, {MiddleLeft, {W(25), W(5)}, {W(20), y}}, FontSize(2),
                            textalign::Left);
}

void BetScreen::OnOpened() {
    slider.SetSliderValue(0);
    ShowStake();
    BalanceUpdate(Record().GetBalance());
}

void BetScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    PopIn(Root());
    iapGO.SetLocalPosition(iapPlace + ui::Vec2{0, H(10)});
    Run(AnimationManager::TransformAnimation(
        iapGO, {.toPosition = iapPlace, .delay = 0.1F, .duration = 0.35F, .overShoot = true}));
}

void BetScreen::ShowStake() {
    const int bet = Constants::bets.at(StakeIndex());
    betValueTxt.SetText(std::to_string(bet));
    rewardValueTxt.SetText(std::to_string(Constants::rewards.at(StakeIndex())));
    startGO.SetInteractable(Record().GetBalance() >= bet);
}

void BetScreen::BalanceUpdate(int balance) {
    coinTxt.SetText(std::to_string(balance));
}

void BetScreen::Start() {
    Record().ForgetRoom();
    Record().SetBet(StakeIndex());
    Shell().GetMatchMakerScreen("");
}

}  // namespace baloot
