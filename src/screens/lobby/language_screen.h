#pragma once

#include "screens/common/page.h"

namespace baloot {

// The first page of a new player, and the one to which a failed login returns.
class LanguageScreen final : public Page {
public:
    explicit LanguageScreen(engine::SceneObject& object) : Page(object, Screens::LANGUAGE) {}

private:
    void Build() override;
    void OnOpened() override;
    void OnFrame() override;
    bool IsResting() const override { return !busyIcon.IsShown(); }

    void CreateLogin();
    void CreateLanguageChoices();
    // Answers the choice's tick.
    ui::Widget CreateChoice(const ui::Widget& container, const std::string& language,
                            const char* ownName, Flag flag, float y);
    void CreatePolicyLine();
    void SelectLanguage(bool english);
    void LogIn();
    void DismissBusyScreen();

    ui::Widget guestLogin;
    ui::Widget busyIcon;
    ui::Widget englishTick;
    ui::Widget arabicTick;
    engine::RoutineHandle pendingDismissal;
};

}  // namespace baloot
