#pragma once

#include <string>

#include "shell/screen.h"

// Pieces that the screens around a match have in common.
namespace baloot {

// Four suits behind a ribbon, hung from the parent's top edge. Answers the ribbon's text.
ui::Widget CreateSuitRibbon(const Screen& screen, const ui::Widget& parent, float ribbonY,
                            const std::string& text, ui::Color textColor);

// The confetti over a won deal or game, not yet playing.
ui::Widget CreateScoreConfetti(const Screen& screen);

// Stacks its children and is as high as they are, around `y`. It does not scroll.
ui::Widget CreateColumn(const ui::Widget& parent, const std::string& name, float width, float y);

// The green button below the middle of the screen; its label is its first child.
ui::Widget CreateStartButton(const Screen& screen, const std::string& text, int fontSize);

}  // namespace baloot
