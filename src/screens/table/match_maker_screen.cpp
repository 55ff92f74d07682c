/*
 * Shows how an online room fills, with one suit for each place. Build puts a vacant and a taken
 * picture on each place and keeps the taken ones in `symbols`. OnOpened shrinks those to nothing,
 * and TotalPlayers, called through the network manager's event, lets them grow as players arrive.
 * The spinner turns in each frame while the screen is shown.
 */
#include "screens/table/match_maker_screen.h"

#include "services/online/network_manager.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

constexpr float kSymbolSeconds = 0.2F;

struct PlayerPlace {
    const char* name;
    SuitIcon vacant;
    SuitIcon taken;
    // In steps of the width grid.
    ui::Vec2 position;
};

// The order is the order of filling: with two players in the room, clubs and diamonds are taken.
constexpr PlayerPlace kPlaces[] = {
    {"player_1", SuitIcon::VacantClubs, SuitIcon::TakenClubs, {-10, -20}},
    {"player_2", SuitIcon::VacantDiamonds, SuitIcon::TakenDiamonds, {10, -20}},
    {"player_3", SuitIcon::VacantHearts, SuitIcon::TakenHearts, {-10, -40}},
    {"player_4", SuitIcon::VacantSpades, SuitIcon::TakenSpades, {10, -40}},
};

}  // namespace

void MatchMakerScreen::Subscribe() {
    Listen(Sibling<NetworkManager>().onPlayerJoinedRoomListener, &MatchMakerScreen::TotalPlayers);
}

void MatchMakerScreen::Build() {
    using enum alignment;
    CreateRoot(Skin().Backgrounds[Background::Lobby], "matchMakerScreen");
    CreateGameTitle(*this, H(25));
    CreateLabel(UiText::WaitingForPlayers, Root(), {.size = {W(40), W(5)}}, FontSize(2));
    for (const PlayerPlace& place : kPlaces) {
        const ui::Widget base =
            Gui().CreateImage(Skin().BASE_WITH_BORDER, place.name, Root(),
                              {MiddleCenter, {W(18), W(18)}, place.position * W(1)});
        const Placement icon{.size = {W(8), W(8)}};
        Gui().CreateImage(Skin().HOKOM_ICONS[place.vacant], "vacant", base, icon);
        // Both pictures share one placement, so the taken suit stands exactly where the vacant one
        // is once it has grown.
        symbols.push_back(Gui().CreateImage(Skin().HOKOM_ICONS[place.taken], "taken", base, icon));
    }
    busyIcon = Gui().CreateImage(Skin().BUSY_LOADING, "busyIcon", Root(),
                                 {MiddleCenter, {W(10), W(10)}, {0, W(10)}});
}

void MatchMakerScreen::OnOpened() {
    // Animations of an earlier opening must stop before the scales are reset, or one of them could
    // enlarge a suit again.
    StopRoutines();
    for (const ui::Widget& symbol : symbols) symbol.SetLocalScale(ui::kZero);
}

void MatchMakerScreen::Join(const std::string& roomId) {
    if (roomId.empty()) {
        Shell().JoinRandomRoom();
    } else {
        Shell().JoinGameRoom(roomId);
    }
}

void MatchMakerScreen::OnFrame() {
    if (IsShown()) TurnSpinner(busyIcon);
}

void MatchMakerScreen::TotalPlayers(int players) {
    if (!IsShown()) return;
    // The event brings a total, not the newcomer, so the suits of all present are animated on each
    // call. A total above the number of places is cut off. Suit i waits i * 0.2 seconds: with
    // three players they start at 0, 0.2 and 0.4 seconds and the last is done at 0.6.
    for (int i = 0; i < players && i < std::ssize(symbols); ++i) {
        Run(AnimationManager::TransformAnimation(symbols[i],
                                                 {.toScale = ui::kOne,
                                                  .delay = static_cast<float>(i) * kSymbolSeconds,
                                                  .duration = kSymbolSeconds,
                                                  .overShoot = true}));
    }
}

}  // namespace baloot
