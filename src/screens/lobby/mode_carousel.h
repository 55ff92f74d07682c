#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/common/screen_part.h"

namespace baloot {

// The ways to play, side by side in the middle of the home screen. A swipe
// moves it on by one mode, however far it went, and it always comes to rest on a mode.
class ModeCarousel : ScreenPart {
public:
    struct Mode {
        // Its widgets are called this, followed by "BtnGO", "Icon" and "Txt".
        std::string name;
        ui::Sprite icon;
        Placement iconPlacement;
        ImageText label;
        std::function<void()> onChosen;
    };

    // The modes go from left to right; the last one starts in the middle.
    ModeCarousel(Screen& screen, const std::vector<Mode>& modes);

    void FixedStep();

private:
    void CreateModeButton(const Mode& mode, float x);
    void FollowDrags(const ui::Widget& view);
    void Scrolled();
    void Snap();
    int LastSnapPoint() const { return static_cast<int>(scrollSnapPoints.size()) - 1; }

    ui::Widget contentsGO;
    // Where the content rests for each mode.
    std::vector<float> scrollSnapPoints;
    int activeSnapPoint = 0;
    bool dragging = false;
    bool snapDue = false;
    bool scrollingRight = false;
    float lastX = 0;
};

}  // namespace baloot
