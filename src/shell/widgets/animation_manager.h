#pragma once

#include <optional>

#include "engine/runtime/task.h"
#include "engine/ui/widget.h"

namespace baloot {

// Where a widget is to go, in its parent's terms. What has no target is left alone on the way.
// To await a tween, give this a name first: GCC 12 miscompiles it inside a co_await expression.
struct Tween {
    ui::Widget newParent{};
    std::optional<ui::Vec2> toPosition{};
    std::optional<ui::Rotation> toRotaion{};
    std::optional<ui::Vec2> toScale{};
    float delay = 0;
    float duration = 0;
    // Swings about 8 percent past the target before it settles.
    bool overShoot = false;
    // At the end, also puts what has no target back to where it started.
    bool fixTransform = false;
    bool destroy = false;
};

// The routines that move things. The caller runs them on its own component; each ends quietly when
// its widget is gone.
class AnimationManager {
public:
    // Waits for the delay, or one frame, then activates the widget and moves it.
    static engine::Routine TransformAnimation(ui::Widget go, Tween tween);
    // Glides horizontal content to the point; vertical content jumps.
    static engine::Routine ScrollContentSnapToPoint(ui::Widget content, float toPoint,
                                                    bool horizontal);
    // Fades in over a positive time, and out over a negative one, after which it hides the widget.
    static engine::Routine FadeSequence(ui::Widget go, float alphaValue, float fadingOutTime);

    // From 0 at progress 0 to 1 at progress 1.
    static float OvershootEase(float progress);
};

}  // namespace baloot
