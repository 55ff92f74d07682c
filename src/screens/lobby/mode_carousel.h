#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "shell/widgets/placement.h"

namespace baloot {

// The ways to play, side by side in the middle of the home screen, which must outlive it. A swipe
// moves it on by one mode, however far it went, and it always comes to rest on a mode.
class ModeCarousel {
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
    ModeCarousel(Screen& home, const std::vector<Mode>& modes);
    ModeCarousel(const ModeCarousel&) = delete;
    ModeCarousel& operator=(const ModeCarousel&) = delete;

    void FixedStep();

private:
    void CreateModeButton(const Mode& mode, float x);
    void FollowDrags(const ui::Widget& view);
    void Scrolled();
    void Snap();
    int LastSnapPoint() const { return static_cast<int>(scrollSnapPoints.size()) - 1; }

    Screen& home;
    ui::Widget contentsGO;
    // Where the content rests for each mode.
    std::vector<float> scrollSnapPoints;
    int activeSnapPoint = 0;
    bool dragging = false;
    bool snapDue = false;
    bool scrollingRight = false;
    float lastX = 0;
    engine::RoutineHandle glide;
};

}  // namespace baloot
