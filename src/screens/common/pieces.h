#pragma once

#include <string>

#include "shell/screen.h"

// The pieces that the lobby's screens and those around a match have in common.
namespace baloot {

inline constexpr ui::Color kRibbonInk{0.45F, 0.1F, 0.28F, 1};

// Answers the ribbon's text.
ui::Widget CreateRibbon(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                        const std::string& text, ui::Color textColor = kRibbonInk);

// The arrow at the top left that takes the screen off the stack.
void CreateBackButton(Screen& screen);

// The player's coins at the top right, which follow the balance from then on.
ui::Widget CreatePurse(Screen& screen);

// A crowned medal. Answers its text, which is empty.
ui::Widget CreateLevelBadge(const Screen& screen, const ui::Widget& parent,
                            const Placement& placement);

// Shows a player's name in a label. A name that would shrink below a readable size is cut short,
// and ends in an ellipsis.
void ShowName(const ui::Widget& label, const std::string& name);

// A label that shows a player's name.
ui::Widget CreateName(const Screen& screen, const std::string& name, const ui::Widget& parent,
                      const Placement& placement, int fontSize,
                      textalign talign = textalign::Middle);

// Answers the mask whose fill says how much of the bar shows, from the left.
ui::Widget CreateFillBar(const Screen& screen, const std::string& name, const ui::Widget& parent,
                         const Placement& placement);

}  // namespace baloot
