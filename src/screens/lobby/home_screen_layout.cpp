#include "screens/lobby/home_screen.h"

#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;

struct RowButton {
    const char* name;
    ui::Sprite SpriteCatalogue::*icon;
    void (UIManager::*open)();
};

// From left to right.
constexpr RowButton kRowButtons[] = {
    {"settings", &SpriteCatalogue::setting, &UIManager::GetSettingScreen},
    {"leaderboard", &SpriteCatalogue::leaderboard, &UIManager::GetLeaderboardScreen},
    {"friends", &SpriteCatalogue::friends, &UIManager::GetFriendsScreen},
    {"luckyCards", &SpriteCatalogue::luckyCardIcon, &UIManager::GetLuckyCardScreen},
    {"privateRoom", &SpriteCatalogue::personal, &UIManager::GetPrivateScreen},
};

}  // namespace

void HomeScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "HomeScreen");
    // The carousel's view takes taps, and on a short screen it reaches up to the gift.
    CreateCarousel();
    gift.emplace(*this);
    CreateHeader();
    CreateBalance();
    CreateButtonRow();

    BackendManager& backend = BackendManager::Instance(GetRuntime());
    backend.GetPlayerProfile(backend.BackendID);
}

void HomeScreen::CreateCarousel() {
    const std::vector<ModeCarousel::Mode> modes{
        {.name = "offline",
         .icon = Skin().GAME_OFFLINE_MODE,
         .iconPlacement = {MiddleCenter, {W(55), W(55)}, {0, -W(5)}},
         .label = ImageText::Training,
         .onChosen = [this] { PlayTraining(); }},
        {.name = "classic",
         .icon = Skin().GAME_CLASSIC_MODE,
         .iconPlacement = {MiddleCenter, {W(65), W(65)}, {W(1), W(5)}},
         .label = ImageText::Classic,
         .onChosen = [this] { PlayClassic(); }},
    };
    carousel.emplace(*this, modes);
}

void HomeScreen::CreateHeader() {
    const ui::Widget header = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "profile", Root(),
                                                 {TopLeft, {W(40), W(10)}, {W(20), -H(5)}});
    OnClick(header, [this] { Shell().GetProfileScreen(); });
    AddEntrance(header, -H(10), 0);

    const PlayerCard::Layout layout{
        .bar = {MiddleCenter, {W(30), W(5)}, {W(5), 0}},
        .progress = {MiddleCenter, {W(17), W(3)}, {W(2), 0}},
        .photoAnchor = MiddleLeft,
        .photoPosition = {0, -W(4)},
        .name = {MiddleCenter, {W(26), W(4)}, {W(7), -W(7)}},
        .level = {MiddleRight, {W(8), W(8)}},
        .levelOnPhoto = false,
    };
    card.emplace(*this, header, layout);
    xpBooster = Gui().CreateImage(Skin().XP_BOOSTERS_INACTIVE, "xpBooster", header,
                                  {MiddleRight, {W(9) / 2, W(10) / 2}, {W(6), 0}});
}

void HomeScreen::CreateBalance() {
    const ui::Widget purse = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "iapGO", Root(),
                                                {TopRight, {W(40), W(10)}, {-W(20), -H(5)}});
    AddEntrance(purse, -H(10), kLateEntrance);

    const ui::Sprite& base = Skin().coinsBase;
    const ui::Widget coinBase = Gui().CreateImage(
        base, "coinBase", purse, {MiddleCenter, {W(40), base.Size().y}, {-W(5), 0}});
    coinTxt = Gui().CreateText("coins", coinBase, {MiddleCenter, {W(20), W(5)}}, FontSize(3));
}

void HomeScreen::CreateButtonRow() {
    float x = -W(40);
    for (const RowButton& entry : kRowButtons) {
        const ui::Widget button =
            CreateIconButton(*this, entry.name, Root(), Skin().blueBtnBaseWbdr,
                             {BottomCenter, {W(15), W(15)}, {x, H(5)}}, Skin().*entry.icon, W(8));
        OnClick(button, [this, &entry] { (Shell().*entry.open)(); });
        AddEntrance(button, H(10), kLateEntrance);
        if (entry.open == &UIManager::GetPrivateScreen) privateRoomGO = button;
        x += W(20);
    }
}

void HomeScreen::AddEntrance(const ui::Widget& widget, float rise, float delay) {
    entrances.push_back({widget, widget.LocalPosition(), rise, delay});
}

}  // namespace baloot
