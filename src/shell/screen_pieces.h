#pragma once

#include <string>

#include "shell/screen.h"

// The pieces that the shell's own screens share with all the others.
namespace baloot {

// The game's name, `y` above the middle of the screen.
void CreateGameTitle(const Screen& screen, float y);

// A button that shows a square icon in its middle.
ui::Widget CreateIconButton(const Screen& screen, const std::string& name, const ui::Widget& parent,
                            const ui::Sprite& base, const Placement& placement,
                            const ui::Sprite& icon, float iconSide);

// The red cross that takes the screen off the stack, at an offset from the top right of `body`.
void CreateCloseButton(Screen& screen, const ui::Widget& body, ui::Vec2 offset = {});

// The strip along the top of a pop-up's body. Answers its text.
ui::Widget CreateHeader(const Screen& screen, const ui::Widget& body);

// Every spinner turns by this much in a frame.
inline void TurnSpinner(const ui::Widget& spinner) {
    spinner.Rotate(2);
}

}  // namespace baloot
