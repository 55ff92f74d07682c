#pragma once

#include <vector>

#include "screens/table/view/table_part.h"

namespace baloot {

// Completes a tween with the pace and bounce that everything has when the table opens.
Tween EntryTween(Tween tween);

// How the table opens: it grows to its size, and its pieces slide in from beyond the edges.
class TableEntrance : TablePart {
public:
    explicit TableEntrance(Screen& screen) : TablePart(screen) {}

    // The widget's place is where it stands now, so an opening that is cut short cannot shift it.
    void Add(const ui::Widget& go, ui::Vec2 offset, float delay);
    void Play();
    void Stop() { routines.StopAll(); }

private:
    struct Slide {
        ui::Widget go;
        ui::Vec2 place;
        ui::Vec2 offset;
        float delay;
    };

    std::vector<Slide> slides;
};

}  // namespace baloot
