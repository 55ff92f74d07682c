#pragma once

#include "core/rules/project.h"
#include "screens/table/view/seat_bubble.h"

namespace baloot {

// The cards of a seat's projects, one row of thumbnails for each, shown for three seconds.
class ShownProjects : ScreenPart {
public:
    ShownProjects(Screen& screen, const SeatLayout& layout, const SeatPanel& seat);

    // The words in the seat's bubble go when the cards do.
    void Show(const ProjectList& projects, SeatBubble& bubble);
    void Clear();

private:
    void CreateRow(const CardsCollection& cards, const std::string& name, float y) const;
    void KeepOnScreen(float width) const;

    const SeatLayout& layout;
    ui::Widget panel;
};

}  // namespace baloot
