/*
 * Turns a value from 0 to a maximum into places for a knob and a fill, and a point on the canvas
 * back into a value. SetValue stores the value and places the parts before it notifies, so a
 * handler finds both up to date.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/element.h"

namespace ui {

Slider::Slider(Widget knob, Widget fill, SliderOptions options)
    : knob(std::move(knob)), fill(std::move(fill)), options(std::move(options)) {
    PlaceParts();
}

void Slider::SetValue(float wanted) {
    if (options.wholeNumbers) wanted = std::round(wanted);
    wanted = std::max(0.0F, std::min(wanted, options.max));
    if (wanted == value) return;
    value = wanted;
    PlaceParts();
    Notify(onChanged, value);
}

void Slider::SetMax(float max) {
    options.max = max;
    PlaceParts();
    // A value above the new maximum is clamped here and reported. One that still fits returns
    // early, so the parts had to be placed above.
    SetValue(value);
}

void Slider::MoveKnobTo(Vec2 point) {
    const Widget lane = knob.Parent();
    const Vec2 local = lane.ToCanvas().Undo(point);
    const float travel = (IsUpright() ? lane.Size().y : lane.Size().x) - options.knobLength;
    if (travel <= 0) return;
    // The point is measured from the lane's centre, hence the added half: 50 along a lane of 220
    // with a knob of 20 gives 50 / 200 + 0.5 = 0.75.
    const float share = (IsUpright() ? local.y : local.x) / travel + 0.5F;
    SetValue((IsReversed() ? 1 - share : share) * options.max);
}

Vec2 Slider::Oriented(float along, float across) const {
    return IsUpright() ? Vec2{across, along} : Vec2{along, across};
}

void Slider::PlaceParts() const {
    const float share = options.max > 0 ? value / options.max : 0;
    const float at = IsReversed() ? 1 - share : share;
    // Keeps the whole knob on the slider at both ends.
    const float inward = (0.5F - at) * options.knobLength;

    knob.SetAnchors({Oriented(at, 0), Oriented(at, 1)});
    knob.SetSize(Oriented(options.knobLength, 0));
    knob.SetAnchoredPosition(Oriented(inward, 0));

    fill.SetAnchors(
        {Oriented(IsReversed() ? at : 0, kTrackStart), Oriented(IsReversed() ? 1 : at, kTrackEnd)});
    // At 0.75 with a knob of 20, inward is -5: the fill loses 5 and its centre moves by -2.5,
    // which leaves its starting edge where it was.
    fill.SetSize(Oriented(IsReversed() ? -inward : inward, 0));
    fill.SetAnchoredPosition(Oriented(inward / 2, 0));
}

}  // namespace ui
