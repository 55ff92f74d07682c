#pragma once

#include <string>

#include "shell/screen.h"

// Pieces that the lobby's screens and those around a match have in common.
namespace baloot {

inline constexpr ui::Color kRibbonInk{0.45F, 0.1F, 0.28F, 1};

// Answers the ribbon's text.
ui::Widget AddRibbon(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                     const std::string& text, ui::Color textColor = kRibbonInk);

// The arrow at the top left that takes the screen off the stack.
void AddBackButton(Screen& screen);

}  // namespace baloot
