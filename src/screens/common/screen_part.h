#pragma once

#include <string>

#include "shell/screen.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {

// Base of the parts that a larger screen is made of. A part builds its widgets when it is
// constructed and owns the routines that move them, so it can stop all it does without disturbing
// the others. It must not outlive its screen.
class ScreenPart {
public:
    ScreenPart(const ScreenPart&) = delete;
    ScreenPart& operator=(const ScreenPart&) = delete;

protected:
    using enum alignment;

    explicit ScreenPart(Screen& screen)
        : screen(screen),
          gui(screen.Gui()),
          skin(screen.Skin()),
          routines(screen.GetRuntime().GetScheduler()) {}
    ~ScreenPart() = default;

    float W(std::size_t percent) const { return screen.W(percent); }
    float H(std::size_t percent) const { return screen.H(percent); }
    int FontSize(std::size_t step) const { return screen.FontSize(step); }

    // A button without a label.
    ui::Widget CreatePictureButton(const ui::Sprite& icon, const std::string& name,
                                   const ui::Widget& parent, const Placement& placement) const {
        return gui.CreateButton(icon, name, parent, placement, {.keepText = false});
    }

    engine::RoutineHandle Animate(const ui::Widget& go, const Tween& tween) {
        return routines.Run(AnimationManager::TransformAnimation(go, tween));
    }

    Screen& screen;
    GUIBaseClass& gui;
    SkinManager& skin;
    engine::RoutineGroup routines;
};

}  // namespace baloot
