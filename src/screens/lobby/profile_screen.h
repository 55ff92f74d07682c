#pragma once

#include <optional>

#include "screens/lobby/player_card.h"
#include "shell/screen.h"

namespace baloot {

struct BackendProfile;

// The pop-up with the player's own record.
class ProfileScreen final : public Screen {
public:
    explicit ProfileScreen(engine::SceneObject& object) : Screen(object, Screens::PROFILE) {}

private:
    void Build() override;
    void OnOpened() override;
    void Subscribe() override;

    void CreateCard();
    void CreateRows();
    // Answers the row's value text.
    ui::Widget CreateValueRow(const ui::Widget& list, const std::string& name, ProfileText label);
    void ProfileData(const BackendProfile& profile);

    ui::Widget base;
    std::optional<PlayerCard> card;
    ui::Widget lastSeenValueTxt;
};

}  // namespace baloot
