/*
 * Collects slides and growths as tweens that end at a widget's resting place or at full scale,
 * then starts them together. Play can run again, because it stops its own routines first and puts
 * the widgets back at their starts.
 */
#include "screens/common/entrance.h"

namespace baloot {
namespace {

constexpr float kEntrySeconds = 0.35F;

}  // namespace

Tween EntryTween(Tween tween) {
    tween.duration = kEntrySeconds;
    tween.overShoot = true;
    tween.fixTransform = true;
    return tween;
}

void Entrance::AddSlide(const ui::Widget& go, ui::Vec2 offset, float delay) {
    const ui::Vec2 place = go.LocalPosition();
    entries.push_back({go, place + offset, EntryTween({.toPosition = place, .delay = delay})});
}

void Entrance::AddGrowth(const ui::Widget& go, float firstScale, float delay) {
    entries.push_back(
        {go, ui::kOne * firstScale, EntryTween({.toScale = ui::kOne, .delay = delay})});
}

void Entrance::Play() {
    Stop();
    for (const auto& [go, start, tween] : entries) {
        // Only a slide sets toPosition, so its presence tells whether start holds a position or a
        // scale.
        if (tween.toPosition) {
            go.SetLocalPosition(start);
        } else {
            go.SetLocalScale(start);
        }
        Animate(go, tween);
    }
}

}  // namespace baloot
