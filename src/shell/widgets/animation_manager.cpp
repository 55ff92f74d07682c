/*
 * Moves, turns, scales, scrolls and fades widgets over several frames, as routines for the caller
 * to run. TransformAnimation notes the starting pose, calls Step once a frame with the elapsed
 * share of the duration, and leaves the exact end to Land. A widget can vanish during a wait, so
 * the loops test it again before each frame's work.
 */
#include "shell/widgets/animation_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/foundations/constants.h"
#include "engine/runtime/runtime.h"

namespace baloot {
namespace {

struct Pose {
    ui::Vec2 position;
    ui::Rotation rotation;
    ui::Vec2 scale;
};

Pose PoseOf(const ui::Widget& go) {
    return {go.LocalPosition(), go.LocalRotation(), go.LocalScale()};
}

void MoveBetween(const ui::Widget& go, const Pose& from, const Tween& tween, float share) {
    if (tween.toPosition) go.SetLocalPosition(Lerp(from.position, *tween.toPosition, share));
    if (tween.toScale) go.SetLocalScale(Lerp(from.scale, *tween.toScale, share));
    if (tween.toRotaion) {
        go.SetLocalRotation(tween.overShoot ? Lerp(from.rotation, *tween.toRotaion, share)
                                            : TurnTowards(from.rotation, *tween.toRotaion, share));
    }
}

// Without overshoot, each frame covers a growing share of the way that is left.
void Step(const ui::Widget& go, const Pose& start, const Tween& tween, float progress) {
    if (tween.overShoot) {
        // Works from the starting pose, so the place depends on the progress alone and not on the
        // number of frames before it.
        MoveBetween(go, start, tween, AnimationManager::OvershootEase(progress));
    } else {
        // With a duration of 1 second and frames of 0.25, progress runs 0, 0.25, 0.5, 0.75 and the
        // way left shrinks to 1, 0.75, 0.375 and 0.094 of the whole. Land covers the rest.
        MoveBetween(go, PoseOf(go), tween, progress);
    }
}

// The targets are always reached, so that one slow frame cannot leave a popup half open.
void Land(const ui::Widget& go, const Pose& start, const Tween& tween) {
    // Without fixTransform this is the present pose, so writing back a rotation or scale that has
    // no target changes nothing.
    const Pose rest = tween.fixTransform ? start : PoseOf(go);
    if (tween.toPosition || tween.fixTransform) {
        go.SetLocalPosition(tween.toPosition.value_or(rest.position));
    }
    go.SetLocalRotation(tween.toRotaion.value_or(rest.rotation));
    go.SetLocalScale(tween.toScale.value_or(rest.scale));
}

void CollectShown(const ui::Widget& go, std::vector<ui::Widget>& shown) {
    // An inactive widget hides its whole branch, so its children are not searched either. An
    // active one without image or text is passed over, but its children still count.
    if (!go.IsActive()) return;
    if (go.HasImage() || go.HasText()) shown.push_back(go);
    for (const ui::Widget& child : go.Children()) CollectShown(child, shown);
}

}  // namespace

float AnimationManager::OvershootEase(float progress) {
    // A progress above 1 would give std::pow a negative base with a fractional exponent, which is
    // not a number.
    const float t = std::clamp(progress, 0.0F, 1.0F);
    const float swing = std::sin(std::numbers::pi_v<float> * t * (0.2F + 2.5F * t * t * t));
    // At 0.5 the swing is about 0.72, and (0.72 * 0.218 + 0.5) * 1.6 gives 1.05, already past the
    // target. Both extras carry a factor that is zero at 1, so the curve ends on exactly 1.
    return (swing * std::pow(1 - t, 2.2F) + t) * (1 + 1.2F * (1 - t));
}

engine::Routine AnimationManager::TransformAnimation(ui::Widget go, Tween tween) {
    co_await engine::Seconds(tween.delay);
    if (!go) co_return;
    const engine::Runtime& runtime = go.Object()->GetRuntime();
    go.SetActive(true);
    if (tween.newParent) go.SetParent(tween.newParent, ui::Keep::PlaceOnScreen);

    // Taken after the change of parent, because the pose and the targets are in the parent's
    // terms.
    const Pose start = PoseOf(go);
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division, so the widget goes straight to its
    // targets.
    while (go && elapsed < tween.duration) {
        Step(go, start, tween, elapsed / tween.duration);
        co_await engine::NextFrame();
        elapsed += runtime.FrameTime();
    }
    if (tween.destroy) {
        go.Destroy();
    } else {
        Land(go, start, tween);
    }
}

engine::Routine AnimationManager::ScrollContentSnapToPoint(ui::Widget content, float toPoint,
                                                           bool horizontal) {
    if (!content) co_return;
    if (!horizontal) {
        content.SetAnchoredPosition({0, toPoint});
        co_return;
    }
    engine::Runtime& runtime = content.Object()->GetRuntime();
    const float speed = runtime.Shared<Constants>().widths[1];
    ui::Vec2 position = content.AnchoredPosition();
    while (content && std::abs(toPoint - position.x) >= speed / 2) {
        // Without the limit of 1, a slow frame would carry the content past the point. The glide
        // ends within half of speed, not exactly on the point.
        position.x += (toPoint - position.x) * std::min(speed * runtime.FrameTime(), 1.0F);
        content.SetAnchoredPosition(position);
        co_await engine::NextFrame();
    }
}

engine::Routine AnimationManager::FadeSequence(ui::Widget go, float alphaValue,
                                               float fadingOutTime) {
    const bool fadingOut = fadingOutTime < 0;
    std::vector<ui::Widget> parts;
    // The parts are gathered once, so a child that is added or shown during the fade keeps its own
    // alpha.
    CollectShown(go, parts);
    while (go && (fadingOut ? alphaValue >= 0 : alphaValue <= 1)) {
        // The sign of the time gives the direction: at -0.5 and frames of 0.1 seconds, alpha falls
        // by 0.2 a frame.
        alphaValue += go.Object()->GetRuntime().FrameTime() / fadingOutTime;
        for (const ui::Widget& part : parts) part.SetColor(part.GetColor().WithAlpha(alphaValue));
        co_await engine::NextFrame();
    }
    if (fadingOut) go.SetActive(false);
}

}  // namespace baloot
