#pragma once

#include <optional>

#include "screens/common/pop_up.h"
#include "screens/lobby/player_card.h"

namespace baloot {

struct BackendProfile;

// The pop-up with the player's own record.
class ProfileScreen final : public PopUp {
public:
    explicit ProfileScreen(engine::SceneObject& object) : PopUp(object, Screens::PROFILE) {}

private:
    void Build() override;
    void OnOpened() override;
    void Subscribe() override;

    void CreateCard();
    void CreateRows();
    // Answers the row's value text.
    ui::Widget CreateValueRow(const ui::Widget& list, const std::string& name, ProfileText label);
    void ProfileData(const BackendProfile& profile);

    std::optional<PlayerCard> card;
    ui::Widget lastSeenValueTxt;
};

}  // namespace baloot
