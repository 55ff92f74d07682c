#include "screens/common/page.h"

namespace baloot {

void Page::ScreenInAnimation(bool animation) {
    Screen::ScreenInAnimation(animation);
    GuardTheEdges();
    PopIn(Root());
}

void Page::GuardTheEdges() {
    if (edgeGuard) return;
    // A tenth of the page on every side is more than the bounce ever takes away.
    const Placement beyondThePage{
        alignment::StretchAll, {W(20), H(20)}, ui::kZero, ui::kWhite.WithAlpha(0)};
    edgeGuard = Gui().CreateImage(Skin().PIXEL_TRANSPARENT, "edgeGuard", Root(), beyondThePage);
    edgeGuard.SetSiblingIndex(0);
}

}  // namespace baloot
