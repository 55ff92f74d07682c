/*
 * Lays out a seat's projects as centred rows of thumbnails, then clears them with the bubble's
 * text when a timer runs out. Show begins with Clear, which destroys the old thumbnails and stops
 * the old timer, so an earlier call cannot cut a later one short.
 */
#include "screens/table/view/shown_projects.h"

#include <algorithm>

namespace baloot {
namespace {

constexpr float kShownSeconds = 3;

}  // namespace

ShownProjects::ShownProjects(Screen& screen, const SeatLayout& layout, const SeatPanel& seat)
    : ScreenPart(screen),
      layout(layout),
      panel(gui.CreateImage(skin.PIXEL_TRANSPARENT, layout.name + "Projects", seat.Frame(),
                            layout.projects)) {
    panel.SetActive(false);
}

void ShownProjects::Show(const ProjectList& projects, SeatBubble& bubble) {
    Clear();
    const auto rows = static_cast<float>(projects.size());
    // Rows are W(10) apart around the panel's middle: three of them stand at W(10), 0 and -W(10).
    const float topRow = W(10) * (rows - 1) / 2;
    float y = topRow;
    int longestRow = 0;
    for (std::size_t row = 0; row < projects.size(); ++row) {
        CreateRow(projects[row].Cards, "card_" + std::to_string(row), y);
        longestRow = std::max(longestRow, projects[row].Cards.Count());
        y -= W(10);
    }
    panel.SetSize({W(9) * static_cast<float>(longestRow), W(12) * rows});
    panel.SetActive(!projects.empty());
    // Moving outward by topRow keeps the row nearest the portrait where a single row would stand.
    panel.SetAnchoredPosition(layout.projects.position + layout.Outward() * topRow);
    // Comes after the placing above, since it corrects the position that results from it.
    KeepOnScreen(W(7) * static_cast<float>(longestRow));

    // The bubble is captured by reference, so it must live until the timer fires or is stopped.
    routines.CallLater(kShownSeconds, [this, &bubble] {
        bubble.ClearText();
        Clear();
    });
}

void ShownProjects::Clear() {
    routines.StopAll();
    for (const ui::Widget& thumbnail : panel.Children()) thumbnail.Destroy();
    panel.SetActive(false);
}

// A long run at a side seat would reach past the edge.
void ShownProjects::KeepOnScreen(float width) const {
    // How far the panel's middle may be from the screen's: on a screen 100 wide, a row of 30 gives
    // 35 less the margin W(1). The row must fit between the margins, as std::clamp needs a range
    // that is not reversed.
    const float reach = (screen.Grid().width - width) / 2 - W(1);
    const ui::Vec2 place = panel.CanvasPosition();
    panel.SetCanvasPosition({std::clamp(place.x, -reach, reach), place.y});
}

void ShownProjects::CreateRow(const CardsCollection& cards, const std::string& name,
                              float y) const {
    float x = -W(7) * static_cast<float>(cards.Count() - 1) / 2;
    for (const Card card : cards) {
        gui.CreateImage(skin.GetCardThumbFromDeck(card), name, panel,
                        {MiddleCenter, {W(7), W(10)}, {x, y}});
        x += W(7);
    }
}

}  // namespace baloot
