#pragma once

#include <string>

#include "shell/catalogue/skin_manager.h"
#include "shell/screen.h"
#include "shell/widgets/animation_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {

// Base of the pieces that the card table is made of. A part builds its widgets when it is
// constructed and owns the routines that move them, so it can stop all it does without disturbing
// the others. It must not outlive its screen.
class TablePart {
public:
    TablePart(const TablePart&) = delete;
    TablePart& operator=(const TablePart&) = delete;

protected:
    using enum alignment;

    explicit TablePart(Screen& screen)
        : screen(screen),
          gui(screen.Gui()),
          skin(screen.Skin()),
          routines(screen.GetRuntime().GetScheduler()) {}
    ~TablePart() = default;

    float W(std::size_t percent) const { return screen.W(percent); }
    float H(std::size_t percent) const { return screen.H(percent); }
    int FontSize(std::size_t step) const { return screen.FontSize(step); }

    // A button without a label.
    ui::Widget CreateIconButton(const ui::Sprite& icon, const std::string& name,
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
