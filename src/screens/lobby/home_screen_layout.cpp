/*
 * Builds the lobby's widgets and registers how they enter, which ScreenInAnimation plays later.
 * The order of creation matters where pieces overlap, and the profile is asked for once the card
 * that shows it exists. The row of buttons comes from a table that pairs each icon with the method
 * that opens its screen.
 */
#include "screens/lobby/home_screen.h"

#include "screens/common/pieces.h"
#include "services/backend/backend_manager.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;

// The icon and the method are pointers to members, so the table can be a constant. They are
// applied to Skin() when the row is built and to Shell() when a button is tapped.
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
    // Made after the carousel, the gift box lies above its view and keeps its own taps where the
    // two overlap.
    gift.emplace(*this);
    entrance.AddGrowth(gift->Box(), 0, kLateEntry);
    CreateProfileButton();
    entrance.AddSlide(CreatePurse(*this), {0, H(10)}, kLateEntry);
    CreateButtonRow();

    // The answer reaches the profile listener in Subscribe, which ignores it while there is no
    // card.
    Backend().GetPlayerProfile(Backend().BackendID);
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

// The header is a transparent button, and the card and the booster are built inside it. They
// therefore slide in together with it.
void HomeScreen::CreateProfileButton() {
    const ui::Widget header = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "profile", Root(),
                                                 {TopLeft, {W(40), W(10)}, {W(20), -H(5)}});
    OnClick(header, [this] { Shell().GetProfileScreen(); });
    entrance.AddSlide(header, {0, H(10)}, 0);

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

void HomeScreen::CreateButtonRow() {
    // The five buttons stand at -W(40), -W(20), 0, W(20) and W(40), which centres the row. Each is
    // W(15) wide, leaving gaps of W(5). A sixth entry would land at W(60), so the start and the
    // step have to change along with the table.
    float x = -W(40);
    for (const RowButton& entry : kRowButtons) {
        const ui::Widget button =
            CreateIconButton(*this, entry.name, Root(), Skin().blueBtnBaseWbdr,
                             {BottomCenter, {W(15), W(15)}, {x, H(5)}}, Skin().*entry.icon, W(8));
        // Holding the entry by reference is fine because the table has static storage and outlives
        // the buttons.
        OnClick(button, [this, &entry] { (Shell().*entry.open)(); });
        entrance.AddSlide(button, {0, -H(10)}, kLateEntry);
        // OfferPrivateRoom needs this one button later. It is recognised by the method it opens,
        // so its place in the table does not matter.
        if (entry.open == &UIManager::GetPrivateScreen) privateRoomGO = button;
        x += W(20);
    }
}

}  // namespace baloot
