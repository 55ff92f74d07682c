/*
 * Shows the player's card above a list of counters and the last login. Build makes the pop-up
 * first, since the card and the rows hang on its base. The counters start from the record and
 * follow its events, while the card and the last row are filled later: OnOpened asks the backend
 * for the profile and shows the social data at hand, and ProfileData takes in the profile that the
 * backend raises.
 */
#include "screens/lobby/profile_screen.h"

#include <cmath>

#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;

// Pairs a getter of the record with the event that reports its changes, as pointers to members. A
// new entry in the table thus needs no other code to be shown and kept current.
struct CounterRow {
    const char* name;
    ProfileText label;
    int (PlayerData::*value)() const;
    engine::Event<int> PlayerData::*changed;
};

constexpr CounterRow kCounterRows[] = {
    {"xp", ProfileText::Xp, &PlayerData::GetXP, &PlayerData::onXPUpdateListener},
    {"matches", ProfileText::Matches, &PlayerData::GetMatches,
     &PlayerData::onMatchesUpdateListener},
    {"balance", ProfileText::Balance, &PlayerData::GetBalance,
     &PlayerData::onBalanceUpdateListener},
    {"earnings", ProfileText::Earnings, &PlayerData::GetEarnings,
     &PlayerData::onEarningsUpdateListener},
    {"wins", ProfileText::Wins, &PlayerData::GetWins, &PlayerData::onWinsUpdateListener},
};

}  // namespace

void ProfileScreen::Subscribe() {
    Listen(Backend().onBackendProfileListener, &ProfileScreen::ProfileData);
}

void ProfileScreen::Build() {
    CreatePopUp("profileScreen", {.size = {W(90), W(50) * 2 + W(15)}});
    CreateCard();
    CreateRows();
    CreateCloseButton(*this, base, {-W(2), -W(2)});
}

void ProfileScreen::CreateCard() {
    const ui::Widget header = Gui().CreateImage(Skin().PIXEL_TRANSPARENT, "profile", base,
                                                {TopCenter, {W(35), W(10)}, {0, -W(18)}});
    const PlayerCard::Layout layout{
        .bar = {BottomCenter, {W(65), W(5)}},
        .progress = {.size = {W(30), W(3)}},
        .photoAnchor = MiddleRight,
        .photoPosition = {0, W(4)},
        .name = {TopCenter, {W(42), W(6)}, {-W(3), W(5)}},
        .level = {TopLeft, {W(8), W(8)}, {W(2), -W(2)}},
        .levelOnPhoto = true,
    };
    // Built in place, because its event handlers hold its address; a card made elsewhere and moved
    // in would leave them pointing at the old one.
    card.emplace(*this, header, layout);
}

void ProfileScreen::CreateRows() {
    const ui::Widget well = Gui().CreateImage(Skin().popUpInsideBase, "maskGO", base,
                                              {MiddleCenter, {W(85), Grid().width}, {0, -W(10)}});
    const ui::Widget list = CreateRowList(*this, well);
    well.SetScrollOptions({.horizontal = false, .vertical = false});

    PlayerData& record = Record();
    for (const CounterRow& row : kCounterRows) {
        const ui::Widget text = CreateValueRow(list, row.name, row.label);
        // Takes the widget by value, because the handler outlives this turn of the loop.
        const auto show = [text](int value) { text.SetText(std::to_string(value)); };
        show((record.*row.value)());
        Listen(record.*row.changed, show);
    }
    lastSeenValueTxt = CreateValueRow(list, "lastSeen", ProfileText::LastSeen);

    // Five counters and the last login make six rows; with the spare half, the well is 6.5 rows
    // high, cut to a whole number.
    const float rows = static_cast<float>(list.ChildCount()) + 0.5F;
    well.SetSize({W(85), std::trunc(rows * RowSize(*this).y)});
}

ui::Widget ProfileScreen::CreateValueRow(const ui::Widget& list, const std::string& name,
                                         ProfileText label) {
    const ui::Widget row = CreateRow(*this, name + "Base", list);
    CreateLabel(label, row, {MiddleRight, {W(30), W(5)}, {-W(20), 0}}, FontSize(2),
                textalign::Right);
    const ui::Widget field = Gui().CreateImage(Skin().settingBase, name + "ValueBase", row,
                                               {MiddleLeft, {W(30), W(8)}, {W(20), 0}});
    ui::Widget value =
        Gui().CreateText(name + "ValueTxt", field, {.size = {W(27), W(5)}}, FontSize(2));
    value.SetText("");
    return value;
}

void ProfileScreen::OnOpened() {
    Backend().GetPlayerProfile(Backend().BackendID);
    card->MySocialData(Backend().mySocialData);
}

void ProfileScreen::ProfileData(const BackendProfile& profile) {
    // Without a root the pop-up has not been built, and `card` would still be empty.
    if (!Root()) return;
    card->ShowPlayer(profile.displayName, profile.avatarUrl);
    lastSeenValueTxt.SetText(profile.lastLogin);
}

}  // namespace baloot
