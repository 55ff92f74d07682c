#pragma once

#include <functional>

#include "engine/ui/widget.h"

namespace ui {

// Keeps a value and puts a knob, and a fill that follows it, where the value says.
class Slider {
public:
    Slider(Widget knob, Widget fill, SliderOptions options);

    float Value() const { return value; }
    void SetValue(float wanted);
    void SetMax(float max);

    // The point is in canvas units.
    void MoveKnobTo(Vec2 point);

    std::function<void(float)> onChanged;

private:
    bool IsUpright() const { return options.direction == SlideDirection::BottomToTop; }
    bool IsReversed() const { return options.direction == SlideDirection::RightToLeft; }
    Vec2 Oriented(float along, float across) const;
    void PlaceParts() const;

    Widget knob;
    Widget fill;
    SliderOptions options;
    float value = 0;
};

// The band across a slider that its track and fill take up.
inline constexpr float kTrackStart = 0.25F;
inline constexpr float kTrackEnd = 0.75F;

}  // namespace ui
