#pragma once

#include <functional>
#include <string>

#include "screens/common/pop_up.h"

namespace baloot {

// The pop-up with the switches, the language and the links. Every tap takes effect at once.
class SettingsScreen final : public PopUp {
public:
    explicit SettingsScreen(engine::SceneObject& object) : PopUp(object, Screens::SETTINGS) {}

private:
    void Build() override;
    void OnOpened() override;

    void CreateRows(const ui::Widget& list);
    ui::Widget CreateLabelledRow(const ui::Widget& list, const std::string& name,
                                 SettingsText label);
    void CreateGap(const ui::Widget& list) const;
    // Answers the switch's tick, which shows while it is on.
    ui::Widget CreateSwitch(const ui::Widget& row, const std::string& name,
                            std::function<void(bool on)> store);
    ui::Widget CreateFlagButton(const ui::Widget& row, const std::string& name, float x,
                                const char* language);
    void CreateLink(const ui::Widget& row, const std::string& name, const std::string& url,
                    const char* title);
    void CreateRateButton();
    void ShowLanguage();

    ui::Widget soundTick;
    ui::Widget vibrationTick;
    ui::Widget langEngBtn;
    ui::Widget langArabBtn;
};

}  // namespace baloot
