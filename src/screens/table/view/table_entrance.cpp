/*
 * Plays the opening of the table from the places recorded by Add, so pieces must be added while
 * they stand at rest.
 */
#include "screens/table/view/table_entrance.h"

namespace baloot {
namespace {

constexpr float kEntrySeconds = 0.35F;
constexpr ui::Vec2 kFirstScale{0.9F, 0.9F};

}  // namespace

Tween EntryTween(Tween tween) {
    tween.duration = kEntrySeconds;
    tween.overShoot = true;
    tween.fixTransform = true;
    return tween;
}

void TableEntrance::Add(const ui::Widget& go, ui::Vec2 offset, float delay) {
    slides.push_back({go, go.LocalPosition(), offset, delay});
}

void TableEntrance::Play() {
    Stop();
    screen.Root().SetLocalScale(kFirstScale);
    Animate(screen.Root(), EntryTween({.toScale = ui::kOne}));
    for (const Slide& slide : slides) {
        // Moved out at once, not when its delay ends, so that a waiting piece is not seen in its
        // final place.
        slide.go.SetLocalPosition(slide.place + slide.offset);
        Animate(slide.go, EntryTween({.toPosition = slide.place, .delay = slide.delay}));
    }
}

}  // namespace baloot
