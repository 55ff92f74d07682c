/*
 * Builds the parts of the card table and sets up how they enter the screen. The constructor passes
 * earlier parts on to later ones: the layouts to the seats, the last trick box and the trick area,
 * the header's root to the bidding panels, the south hand to the card choice. ClearContract undoes
 * what the bidding has put on the table.
 */
#include "screens/table/view/table_view.h"

namespace baloot {
namespace {

constexpr float kFirstScale = 0.9F;
constexpr float kCornerEntryDelay = 0.3F;

}  // namespace

TableSeat::TableSeat(Screen& screen, const SeatLayout& layout)
    : panel(screen, layout),
      hand(screen, layout, panel),
      timer(screen, layout, panel),
      projects(screen, layout, panel),
      bubble(screen, layout, panel) {}

// Members are built in the order of their declaration, so a part may only be given those declared
// before it.
TableView::TableView(Screen& screen, const engine::Event<const std::string&>& onChatMessage)
    : layouts(LayOutSeats(screen.Grid())),
      header(screen),
      bidding(screen, header.Root()),
      deck(screen),
      lastTrick(screen, layouts),
      seats{{{{screen, layouts[PlayerPosition::SOUTH]},
              {screen, layouts[PlayerPosition::EAST]},
              {screen, layouts[PlayerPosition::NORTH]},
              {screen, layouts[PlayerPosition::WEST]}}}},
      trick(screen, layouts),
      chat(screen, onChatMessage),
      choice(screen, seats[PlayerPosition::SOUTH].hand),
      entrance(screen) {
    // The partner's seat lies under the other three.
    seats[PlayerPosition::NORTH].panel.Root().SetSiblingIndex(lastTrick.Root().SiblingIndex() + 1);

    entrance.AddGrowth(screen.Root(), kFirstScale, 0);
    for (const SeatLayout& layout : layouts) {
        // The seat is found by the layout's position, so its offset and delay fit it whatever the
        // order of the layouts.
        entrance.AddSlide(seats[layout.position].panel.Root(), layout.entryOffset,
                          layout.entryDelay);
    }
    entrance.AddSlide(header.Root(), {-screen.W(25), screen.H(20)}, kCornerEntryDelay);
    entrance.AddSlide(lastTrick.Root(), {screen.W(25), screen.H(20)}, kCornerEntryDelay);
}

void TableView::ClearContract() {
    for (const TableSeat& seat : seats) seat.panel.HideContractBadge();
    deck.Show();
    bidding.Clear();
}

}  // namespace baloot
