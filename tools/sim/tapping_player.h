#pragma once

#include <cstdint>

#include "engine/runtime/random.h"
#include "sim/device.h"

namespace sim {

struct Habits {
    // Of passing, where the prompt allows it.
    float passChance = 0.5F;
    // Of looking away, at any of its moves, for up to three turns' time.
    float daydreamChance = 0;
    // Of closing the idle notice with the back key instead of its OK.
    float ignoreNoticeChance = 0;
    // Of ticking a project that the hand may not hold.
    float falseProjectChance = 0;
};

// Somebody who plays at a device's table by tapping its real widgets: bids, projects, cards and the
// OK of the idle notice. Every other screen and message is left alone. It keeps no hold on the app,
// so the device may be killed and started again under it.
class TappingPlayer {
public:
    TappingPlayer(Device& device, std::uint64_t seed, Habits habits = {});

    // Call after every step of the world. It looks at the screen only a few times a second.
    void Step();

private:
    void AnswerNotice();
    void Bid();
    void DeclareProjects();
    void PlayCard();
    // Whether it looks away now instead of making its move.
    bool Daydreams();
    // The buttons at or below a widget that a finger can reach.
    std::vector<ui::Widget> TappableUnder(const ui::Widget& parent) const;

    Device& device;
    engine::Random random;
    Habits habits;
    double nextLook = 0;
    ui::Widget lifted;
};

}  // namespace sim
