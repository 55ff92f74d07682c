#pragma once

#include <vector>

#include "screens/common/screen_part.h"

namespace baloot {

// Most of what enters a screen waits this many seconds for the rest to lead.
inline constexpr float kLateEntry = 0.1F;

// Completes a tween with the pace and bounce of everything that enters a screen.
Tween EntryTween(Tween tween);

// How the pieces of a screen come in when it opens.
class Entrance : ScreenPart {
public:
    explicit Entrance(Screen& screen) : ScreenPart(screen) {}

    // The widget's place is where it stands now, so an opening that is cut short cannot shift it.
    void AddSlide(const ui::Widget& go, ui::Vec2 offset, float delay);
    void AddGrowth(const ui::Widget& go, float firstScale, float delay);

    void Play();
    void Stop() { routines.StopAll(); }

private:
    struct Entry {
        ui::Widget go;
        // The position or the scale from which the tween starts.
        ui::Vec2 start;
        Tween tween;
    };

    std::vector<Entry> entries;
};

}  // namespace baloot
