/*
 * Builds a framed box with a label and one card slot per seat, then swaps between label and cards.
 * Show fills a single seat's slot and leaves the others as they stand, so a full trick takes one
 * call per seat, and a seat that is not shown again keeps its old card until ClearLastTrick.
 */
#include "screens/table/view/last_trick_box.h"

namespace baloot {

LastTrickBox::LastTrickBox(Screen& screen, const SeatLayouts& layouts) : ScreenPart(screen) {
    const ui::Vec2 size{W(35), W(35)};
    root = gui.CreateImage(skin.BASE_WITH_BORDER, "LastTrick", screen.Root(),
                           {TopRight, size, {-W(6), -W(10)}});
    lastTrickTxt = gui.CreateText("lastTrickTxt", root, {MiddleCenter, {W(12), W(6)}, {-W(5), 0}},
                                  FontSize(1));
    screen.Localize(lastTrickTxt, UiText::LastTrick);

    const ui::Widget cards = gui.CreateImage(skin.PIXEL_TRANSPARENT, "cards", root,
                                             {MiddleCenter, size, {-W(5), -W(3)}});
    for (const PlayerPosition seat : kSeats) {
        const Placement& slot = layouts[seat].lastTrickSlot;
        const std::string name = "card_" + std::to_string(SeatIndex(seat) + 1);
        slots[seat] = gui.CreateImage(skin.itemsBase, name, cards, slot);
        // Show finds this shade as Child(0), so it has to stay the first child of its slot.
        gui.CreateImage(skin.CARD_SHADE_SMALL, "shade", slots[seat], {.size = slot.size});
    }
    ClearLastTrick();
}

void LastTrickBox::Show(PlayerPosition seat, Card card, bool won) const {
    lastTrickTxt.SetActive(false);
    slots[seat].SetActive(true);
    slots[seat].SetSprite(skin.GetCardThumbFromDeck(card));
    slots[seat].Child(0).SetActive(!won);
}

void LastTrickBox::ClearLastTrick() const {
    for (const ui::Widget& slot : slots) slot.SetActive(false);
    lastTrickTxt.SetActive(true);
}

}  // namespace baloot
