#pragma once

#include <string>

#include "screens/common/screen_part.h"

namespace platform {
class Document;
}

namespace baloot {

// The player's photo, name, level and experience bar, as home and the profile show them. Once
// built it follows the experience and the social profile by itself.
class PlayerCard : ScreenPart {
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

    // The photo changes once it has been fetched.
    void ShowPlayer(const std::string& name, const std::string& avatarUrl);
    // Does nothing for a null profile.
    void MySocialData(const platform::Document& profile);

private:
    ui::Widget CreateBar(const ui::Widget& parent, const Placement& placement);
    void Subscribe();
    void ShowExperience();

    ui::Widget progressFillMask;
    ui::Widget progressTxt;
    ui::Widget profileImage;
    ui::Widget levelTxt;
    ui::Widget playerNameTxt;
};

}  // namespace baloot
