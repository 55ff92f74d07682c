#pragma once

#include <string>
#include <vector>

#include "shell/screen.h"
#include "shell/widgets/placement.h"

namespace platform {
class Document;
}

namespace baloot {

// The player's photo, name, level and experience bar, as home and the profile show them. Once
// built it follows the experience and the social profile by itself. Its screen must outlive it.
class PlayerCard {
public:
    // The experience text, the photo and the name are placed on the bar.
    struct Layout {
        Placement bar;
        Placement progress;
        alignment photoAnchor;
        ui::Vec2 photoPosition;
        Placement name;
        Placement level;
        // Otherwise the level is placed on the bar too.
        bool levelOnPhoto;
    };

    PlayerCard(Screen& screen, const ui::Widget& parent, const Layout& layout);
    PlayerCard(const PlayerCard&) = delete;
    PlayerCard& operator=(const PlayerCard&) = delete;

    // The photo changes once it has been fetched.
    void ShowPlayer(const std::string& name, const std::string& avatarUrl);
    // Does nothing for a null profile.
    void MySocialData(const platform::Document& profile);
    void ShowExperience();

private:
    ui::Widget CreateBar(const ui::Widget& parent, const Placement& placement);
    ui::Widget CreatePhoto(const ui::Widget& bar, alignment anchor, ui::Vec2 position);
    void CreateLevelBadge(const ui::Widget& parent, const Placement& placement);
    void Subscribe();

    Screen& screen;
    ui::Widget progressFillMask;
    ui::Widget progressTxt;
    ui::Widget profileImage;
    ui::Widget levelTxt;
    ui::Widget playerNameTxt;
    engine::RoutineHandle download;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace baloot
