#pragma once

#include "screens/table/view/seat_panel.h"

namespace baloot {

// The bar in a seat's portrait that drains during its turn, and the spinner that turns once the
// time is up. It is only a display: it ends no turn.
class TurnTimer : ScreenPart {
public:
    TurnTimer(Screen& screen, const SeatLayout& layout, const SeatPanel& panel);

    // The user hears a warning shortly before the end.
    void Start(float seconds);
    // Empties the bar. A spinner goes on.
    void Stop();
    void StopSpinner();
    bool IsDraining() const { return draining.IsRunning(); }

private:
    engine::Routine Drain(float seconds);
    engine::Routine BusyPlayer();

    bool warns;
    ui::Widget spinner;
    ui::Widget bar;
    engine::RoutineHandle draining;
    engine::RoutineHandle spinning;
};

}  // namespace baloot
