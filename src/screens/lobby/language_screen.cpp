/*
 * Lets the player choose a language, read the policy and log in as a guest. A choice is stored in
 * the player's record, read back and then applied to the ticks and the language manager. Opening
 * the page resets the login controls and schedules the end of the busy overlay, and a login
 * cancels that schedule.
 */
#include "screens/lobby/language_screen.h"

#include "core/foundations/settings.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {
namespace {

using enum alignment;

// Counted from the opening of the page, unless a login starts first.
constexpr float kBusyOverlaySeconds = 3;

}  // namespace

void LanguageScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "LanguageScreen");
    CreateGameTitle(*this, H(30));
    CreateLogin();
    CreateLanguageChoices();
    CreatePolicyLine();
    // Comes last because it switches both ticks, which CreateLanguageChoices has to make first.
    SelectLanguage(Record().GetLanguage());
}

void LanguageScreen::CreateLogin() {
    const ui::Vec2 line{W(25), W(5)};
    CreateLabel(UiText::Login, Root(), {MiddleCenter, line, {0, H(15)}}, FontSize(2));
    guestLogin = Gui().CreateButton(Skin().greenBtnBase, "guestLogin", Root(),
                                    {MiddleCenter, {W(35), W(10)}, {0, H(10)}});
    CreateLabel(UiText::AsGuest, guestLogin, {.size = line}, FontSize(2));
    OnClick(guestLogin, [this] { LogIn(); });
    // Just below the button, which on a short screen reaches further down than on a tall one.
    busyIcon = Gui().CreateImage(Skin().BUSY_LOADING, "busyIcon", Root(),
                                 {MiddleCenter, {W(10), W(10)}, {0, H(10) - W(11)}});
}

void LanguageScreen::CreateLanguageChoices() {
    CreateLabel(UiText::Language, Root(), {MiddleCenter, {W(25), W(5)}, {0, -H(18)}}, FontSize(2));
    const ui::Widget container = Gui().CreateImage(Skin().BASE_WITH_BORDER, "container", Root(),
                                                   {MiddleCenter, {W(75), W(30)}, {0, -H(30)}});
    // The choices are W(12) high and sit W(6) below and above the middle, so they touch without
    // overlapping and fill W(24) of the container's W(30). English is the lower one.
    englishTick =
        CreateChoice(container, PlayerData::kEnglish, "English", Flag::EnglishSelected, -W(6));
    arabicTick =
        CreateChoice(container, PlayerData::kArabic, "العربية", Flag::ArabicSelected, W(6));
}

ui::Widget LanguageScreen::CreateChoice(const ui::Widget& container, const std::string& language,
                                        const char* ownName, Flag flag, float y) {
    const ui::Widget button = Gui().CreateButton(Skin().popUpInsideBase, language + "Btn",
                                                 container, {MiddleCenter, {W(68), W(12)}, {0, y}});
    // The language is captured as a copy, since the string behind the reference may be gone by the
    // time of the tap.
    OnClick(button, [this, language] {
        Record().SetLanguage(language);
        // The stored value is read back, so the ticks follow the record just as they do in Build.
        SelectLanguage(Record().GetLanguage());
    });
    // Plain text and not a localized label: each language keeps its own name whichever one is
    // chosen.
    Gui().CreateText(ownName, button, {.size = {W(35), W(6)}}, FontSize(2));
    Gui().CreateImage(Skin().FLAGS[flag], "flag", button,
                      {MiddleRight, {W(10), W(10)}, {-W(7), 0}});
    // The tick is a child of this box. Hiding the tick therefore leaves an empty box on the choice
    // that is not selected.
    const ui::Widget box = Gui().CreateImage(Skin().tickBox, "checkBox", button,
                                             {MiddleLeft, {W(10), W(10)}, {W(7), 0}});
    return Gui().CreateImage(Skin().tick, language + "Tick", box, {.size = {W(5), W(5)}});
}

void LanguageScreen::CreatePolicyLine() {
    const ui::Vec2 size{W(75), W(5)};
    const ui::Widget link = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "policyReadGO", Root(),
                                               {MiddleCenter, size, {0, -H(45)}});
    CreateLabel(UiText::PolicyConsent, link, {.size = size, .color = kHighlight}, FontSize(3));
    // The address is looked up at the tap, not when the line is built.
    OnClick(link, [this] {
        Utilities::Instance(GetRuntime())
            .OpenUrl(Shared<Settings>().policyUrl, "Uses and privacy policy");
    });
}

// Undoes what LogIn did to the controls, so a player who comes back after a failed login can try
// again.
void LanguageScreen::OnOpened() {
    busyIcon.SetActive(false);
    guestLogin.SetInteractable(true);
    // An earlier timer may still be running. If the page opens at 0 and again at 2 seconds, the
    // overlay is dismissed at 5 and not already at 3.
    pendingDismissal.Stop();
    pendingDismissal = CallLater(kBusyOverlaySeconds, [this] { DismissBusyScreen(); });
}

// IsResting goes by the same icon, so the page counts as resting once the spinner is hidden.
void LanguageScreen::OnFrame() {
    if (busyIcon.IsShown()) TurnSpinner(busyIcon);
}

// Exactly one tick is active afterwards, as both follow the same flag.
void LanguageScreen::SelectLanguage(bool english) {
    englishTick.SetActive(english);
    arabicTick.SetActive(!english);
    LanguageManager::Instance(GetRuntime()).ChangeLanguage(english);
}

// From the tap on, the overlay and the probe belong to the login: a connection that drops before
// the lobby is reached needs both to come back.
void LanguageScreen::LogIn() {
    pendingDismissal.Stop();
    busyIcon.SetActive(true);
    // Keeps a second tap from starting another login while the first is under way. OnOpened makes
    // the button usable again.
    guestLogin.SetInteractable(false);
    Backend().LoginAsGuest();
}

// After a quick login the probe and the overlay belong to whatever has started them since.
void LanguageScreen::DismissBusyScreen() {
    if (!IsShown()) return;
    Utilities::Instance(GetRuntime()).StopConnectionCheck();
    Shell().DismissScreen(Screens::BUSY, true, false);
}

}  // namespace baloot
