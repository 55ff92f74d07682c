#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/random.h"
#include "sim/device.h"
#include "sim/tapping_player.h"

namespace sim {

// Somebody who does anything at all to a device: taps the buttons that a finger can reach, drags
// scroll views and sliders, taps blindly, types into fields and presses back. In patient spells it
// mostly plays the game at the table, so that deals and games come to their end. It keeps no hold
// on the app, so the app may quit and start again under it.
class Monkey {
public:
    Monkey(Device& device, std::uint64_t seed)
        : device(device), random(seed), player(device, random.Bits()) {}

    // Call after every step of the world.
    void Step();

    // Whether its last tap answered yes to the question whether to quit.
    bool ConfirmedQuitting() const { return confirmedQuitting; }
    // How often it has pressed back.
    int BackPresses() const { return backPresses; }
    // Makes it restless for a while, so that it looks for a way out.
    void Fidget();

    // Its last few acts, the latest last.
    std::string Recent() const;

private:
    struct Drag {
        ui::Vec2 from;
        ui::Vec2 to;
        int frames;
        ui::Widget pressed;
        int done = 0;
    };

    void Act();
    void Tap(ui::Vec2 point);
    void TapSomething();
    void DragSomething();
    void TapAnywhere();
    void Type();
    void GoOnDragging();
    // The shown buttons and draggable widgets, found in one walk over the canvas.
    void Survey(std::vector<ui::Widget>& buttons, std::vector<ui::Widget>& draggables) const;
    ui::Vec2 AnyPoint();
    void Note(std::string act);
    bool SaysYesToQuitting(const ui::Widget& button) const;

    Device& device;
    engine::Random random;
    TappingPlayer player;
    double nextAct = 0;
    bool patient = false;
    int backPresses = 0;
    double moodEnds = 0;
    std::optional<Drag> drag;
    ui::Widget lastTapped;
    bool confirmedQuitting = false;
    std::deque<std::string> recent;
};

}  // namespace sim
