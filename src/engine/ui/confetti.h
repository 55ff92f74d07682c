#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/draw_list.h"
#include "engine/ui/widget_options.h"

namespace ui {

// Where a piece is follows from the burst's age alone, so a burst that nobody draws costs nothing
// and takes no numbers from the device's generator.
class Confetti {
public:
    explicit Confetti(ConfettiStyle style) : style(std::move(style)) {}

    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void Step(float seconds);
    void Draw(const Affine& toCanvas, DrawList& frame) const;

private:
    ConfettiStyle style;
    std::uint64_t bursts = 0;
    float age = 0;
    bool playing = false;
};

}  // namespace ui
