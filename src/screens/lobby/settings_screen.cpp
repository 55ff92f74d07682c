/*
 * Lays out the settings pop-up and wires its controls to the player's record, the shell and the
 * utilities. Build makes the widgets and keeps handles to the two ticks and the two flag buttons.
 * OnOpened then sets those from the record, so they show the stored state and not what was last on
 * screen. From there a tap on a switch flips its tick and passes the new state on, and a tap on a
 * flag stores the language and redraws both flags from the record.
 */
#include "screens/lobby/settings_screen.h"

#include "core/foundations/settings.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {

using enum alignment;

void SettingsScreen::Build() {
    CreatePopUp("SettingsScreen", {.size = {W(90), W(45) * 3}});
    CreateLabel(SettingsText::Title, base, {TopCenter, {W(75), W(5)}, {0, -W(8)}}, FontSize(2));
    const ui::Widget well = Gui().CreateImage(Skin().popUpInsideBase, "maskGO", base,
                                              {MiddleCenter, {W(80), W(50) * 2}, {0, W(5)}});
    CreateRows(CreateRowList(*this, well));
    CreateRateButton();
    CreateCloseButton(*this, base, {-W(7), -W(7)});
}

void SettingsScreen::CreateRows(const ui::Widget& list) {
    using enum SettingsText;
    const Settings& settings = Shared<Settings>();

    // One switch drives two settings, sound and music. OnOpened reads back the audio status alone,
    // so the two have to be changed together here or the tick would no longer speak for the music.
    soundTick = CreateSwitch(CreateLabelledRow(list, "soundGO", Sound), "soundCB", [this](bool on) {
        Shell().ChangeAudioStatus(on);
        Shell().ChangeMusicStatus(on);
    });
    vibrationTick = CreateSwitch(CreateLabelledRow(list, "vibrationGO", Vibration), "vibrationCB",
                                 [this](bool on) { Record().SetVibrationState(on); });

    const ui::Widget languages = CreateLabelledRow(list, "languageGO", Language);
    // Positions are centres, so flags W(10) wide at W(7) and W(18) reach from 2 to 12 and from 13
    // to 23 steps, which leaves one step between them.
    langEngBtn = CreateFlagButton(languages, "langEngBtn", W(7), PlayerData::kEnglish);
    langArabBtn = CreateFlagButton(languages, "langArabBtn", W(18), PlayerData::kArabic);

    CreateLabelledRow(list, "feedbackGO", ContactUs);
    CreateGap(list);
    CreateLink(CreateLabelledRow(list, "policyGO", PrivacyPolicy), "policyBtn", settings.policyUrl,
               "Privacy Policy");
    CreateGap(list);
    CreateLink(CreateLabelledRow(list, "rulesGO", GameRules), "rulesBtn", settings.rulesUrl,
               "Baloot Rules");
}

ui::Widget SettingsScreen::CreateLabelledRow(const ui::Widget& list, const std::string& name,
                                             SettingsText label) {
    ui::Widget row = CreateRow(*this, name, list);
    GUIBaseClass::MakeItemScrollable(row, RowSize(*this).x, W(15));
    CreateLabel(label, row, {MiddleCenter, {W(40), W(5)}, {W(15), 0}}, FontSize(2),
                textalign::Right);
    return row;
}

void SettingsScreen::CreateGap(const ui::Widget& list) const {
    // The gap is an empty child of the list, given a row's width but W(2) where a row passes
    // W(15).
    GUIBaseClass::MakeItemScrollable(list.AddChild("gap"), RowSize(*this).x, W(2));
}

// The tick's active flag is the switch's state, with no second copy kept here. Since the store
// function runs in the click handler, OnOpened can set the tick without writing anything back.
ui::Widget SettingsScreen::CreateSwitch(const ui::Widget& row, const std::string& name,
                                        std::function<void(bool on)> store) {
    const ui::Widget box =
        Gui().CreateButton(Skin().tickBox, name, row, {MiddleLeft, {W(10), W(10)}, {W(7), 0}});
    ui::Widget tick = Gui().CreateImage(Skin().tick, "tick", box, {.size = {W(5), W(5)}});
    OnClick(box, [tick, store = std::move(store)] {
        // Flip first, then store: a hidden tick becomes active and store receives true. In the
        // other order the old state would be stored.
        tick.SetActive(!tick.IsActive());
        store(tick.IsActive());
    });
    return tick;
}

ui::Widget SettingsScreen::CreateFlagButton(const ui::Widget& row, const std::string& name, float x,
                                            const char* language) {
    const ui::Vec2 size{W(10), W(10)};
    const ui::Widget mask =
        Gui().CreateImage(Skin().PROFILE_IMAGE_BASE, "flagMask", row, {MiddleLeft, size, {x, 0}});
    mask.AddMask(ui::MaskPicture::Hidden);
    // The button starts without a sprite. ShowLanguage gives it one, selected or unselected, when
    // the pop-up opens.
    ui::Widget button = Gui().CreateButton({}, name, mask, {.size = size});
    OnClick(button, [this, language] {
        Record().SetLanguage(language);
        // The record must be written first, because both this call and ShowLanguage take the
        // language from it.
        LanguageManager::Instance(GetRuntime()).ChangeLanguage(Record().GetLanguage());
        ShowLanguage();
    });
    return button;
}

void SettingsScreen::CreateLink(const ui::Widget& row, const std::string& name,
                                const std::string& url, const char* title) {
    const ui::Widget button = Gui().CreateButton(Skin().SETTING_BUTTON_BASE, name, row,
                                                 {MiddleLeft, {W(30), W(10)}, {W(18), 0}});
    CreateLabel(SettingsText::Read, button, {.size = {W(25), W(5)}}, FontSize(2));
    // The address is copied into the handler, but the title is kept as a bare pointer, so it has
    // to outlive the button. The string literals that CreateRows passes do.
    OnClick(button, [this, url, title] { Utilities::Instance(GetRuntime()).OpenUrl(url, title); });
}

void SettingsScreen::CreateRateButton() {
    const ui::Widget button = Gui().CreateButton(Skin().greenBtnBase, "rateUs", base,
                                                 {BottomCenter, {W(35), W(15)}, {W(20), W(12)}});
    CreateLabel(SettingsText::RateUs, button, {MiddleCenter, {W(25), W(5)}, {0, 1}}, FontSize(2));
    OnClick(button, [this] { Utilities::Instance(GetRuntime()).OpenStorePage(); });
}

void SettingsScreen::OnOpened() {
    ShowLanguage();
    soundTick.SetActive(Record().GetAudioStatus());
    vibrationTick.SetActive(Record().GetVibrationState());
}

void SettingsScreen::ShowLanguage() {
    // The record answers with a yes or no for English, and no means Arabic. Both flags are set
    // from that one value, so exactly one of them looks selected.
    const bool english = Record().GetLanguage();
    langEngBtn.SetSprite(Skin().FLAGS[english ? Flag::EnglishSelected : Flag::EnglishUnselected]);
    langArabBtn.SetSprite(Skin().FLAGS[english ? Flag::ArabicUnselected : Flag::ArabicSelected]);
}

}  // namespace baloot
