#pragma once

#include <string>

#include "shell/screen.h"

// Pieces that the screens around a match have in common.
namespace baloot {

// Four suits behind a ribbon, hung from the parent's top edge. Answers the ribbon's text.
ui::Widget AddSuitRibbon(const Screen& screen, const ui::Widget& parent, float ribbonY,
                         const std::string& text, ui::Color textColor);

// The confetti over a won deal or game, not yet playing.
ui::Widget AddScoreConfetti(const Screen& screen);

void AddGameTitle(const Screen& screen);

// The green button below the middle of the screen; its label is its first child.
ui::Widget AddStartButton(const Screen& screen, const std::string& text, int fontSize);

}  // namespace baloot
