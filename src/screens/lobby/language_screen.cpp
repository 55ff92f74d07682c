#include "screens/lobby/language_screen.h"

#include "core/foundations/settings.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kSpinnerDegreesPerFrame = 2;
constexpr float kBusyOverlaySeconds = 3;
constexpr ui::Color kLinkColor = ui::Color::FromRgb(0xffeb04);

}  // namespace

void LanguageScreen::Build() {
    const SkinManager& skin = Skin();
    CreateRoot(skin.Backgrounds[Background::Lobby], "LanguageScreen");
    Gui().CreateImage(skin.GAME_TITLE, "title", Root(),
                      {MiddleCenter, skin.GAME_TITLE.Size(), {0, H(30)}});
    CreateLogin();
    CreateLanguageChoices();
    CreatePolicyLine();
    SelectLanguage(Record().GetLanguage());
}

void LanguageScreen::CreateLogin() {
    GUIBaseClass& gui = Gui();
    const ui::Vec2 line{W(25), W(5)};
    Localize(gui.CreateText("LOGIN", Root(), {MiddleCenter, line, {0, H(15)}}, FontSize(2)),
             UiText::Login);
    guestLogin = gui.CreateButton(Skin().greenBtnBase, "guestLogin", Root(),
                                  {MiddleCenter, {W(35), W(10)}, {0, H(10)}});
    Localize(gui.CreateText("AS A GUEST", guestLogin, {MiddleCenter, line}, FontSize(2)),
             UiText::AsGuest);
    OnClick(guestLogin, [this] { LogIn(); });
    busyIcon = gui.CreateImage(Skin().BUSY_LOADING, "busyIcon", Root(),
                               {MiddleCenter, {W(10), W(10)}, {0, W(10)}});
}

void LanguageScreen::CreateLanguageChoices() {
    Localize(Gui().CreateText("LANGUAGE", Root(), {MiddleCenter, {W(25), W(5)}, {0, -H(18)}},
                              FontSize(2)),
             UiText::Language);
    const ui::Widget container = Gui().CreateImage(Skin().BASE_WITH_BORDER, "container", Root(),
                                                   {MiddleCenter, {W(75), W(30)}, {0, -H(30)}});
    englishTick =
        CreateChoice(container, PlayerData::kEnglish, "English", Flag::EnglishSelected, -W(6));
    arabicTick =
        CreateChoice(container, PlayerData::kArabic, "العربية", Flag::ArabicSelected, W(6));
}

ui::Widget LanguageScreen::CreateChoice(const ui::Widget& container, const std::string& language,
                                        const char* ownName, Flag flag, float y) {
    GUIBaseClass& gui = Gui();
    const SkinManager& skin = Skin();
    const ui::Widget button = gui.CreateButton(skin.popUpInsideBase, language + "Btn", container,
                                               {MiddleCenter, {W(68), W(12)}, {0, y}});
    OnClick(button, [this, language] {
        Record().SetLanguage(language);
        SelectLanguage(Record().GetLanguage());
    });
    gui.CreateText(ownName, button, {MiddleCenter, {W(35), W(6)}}, FontSize(2));
    gui.CreateImage(skin.FLAGS[flag], "flag", button, {MiddleRight, {W(10), W(10)}, {-W(7), 0}});
    const ui::Widget box =
        gui.CreateImage(skin.tickBox, "checkBox", button, {MiddleLeft, {W(10), W(10)}, {W(7), 0}});
    return gui.CreateImage(skin.tick, language + "Tick", box, {MiddleCenter, {W(5), W(5)}});
}

void LanguageScreen::CreatePolicyLine() {
    const ui::Vec2 size{W(75), W(5)};
    const ui::Widget link = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "policyReadGO", Root(),
                                               {MiddleCenter, size, {0, -H(45)}});
    Localize(Gui().CreateText("policy", link, {.size = size, .color = kLinkColor}, FontSize(3)),
             UiText::PolicyConsent);
    OnClick(link, [this] {
        Utilities::Instance(GetRuntime())
            .OpenUrl(Shared<Settings>().policyUrl, "Uses and privacy policy");
    });
}

void LanguageScreen::OnOpened() {
    busyIcon.SetActive(false);
    guestLogin.SetInteractable(true);
    CallLater(kBusyOverlaySeconds, [this] { DismissBusyScreen(); });
}

void LanguageScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    PopIn(Root());
}

void LanguageScreen::OnFrame() {
    if (busyIcon.IsShown()) busyIcon.Rotate(kSpinnerDegreesPerFrame);
}

void LanguageScreen::SelectLanguage(bool english) {
    englishTick.SetActive(english);
    arabicTick.SetActive(!english);
    LanguageManager::Instance(GetRuntime()).ChangeLanguage(english);
}

void LanguageScreen::LogIn() {
    busyIcon.SetActive(true);
    guestLogin.SetInteractable(false);
    BackendManager::Instance(GetRuntime()).LoginAsGuest();
}

// After a quick login the probe and the overlay belong to whatever has started them since.
void LanguageScreen::DismissBusyScreen() {
    if (!IsShown()) return;
    Utilities::Instance(GetRuntime()).StopConnectionCheck();
    Shell().DismissScreen(Screens::BUSY, true, false);
}

}  // namespace baloot
