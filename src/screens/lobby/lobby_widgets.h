#pragma once

#include <functional>
#include <string>

#include "shell/screen.h"
#include "shell/widgets/placement.h"

// The pieces that several lobby screens are built from.
namespace baloot {

// How long a pop-up's body takes to grow to its size.
inline constexpr float kPopUpSeconds = 0.25F;

// A button that shows a square icon in its middle.
ui::Widget CreateIconButton(Screen& screen, const std::string& name, const ui::Widget& parent,
                            const ui::Sprite& base, const Placement& placement,
                            const ui::Sprite& icon, float iconSide);

// The red cross that takes the screen off the stack, at an offset from the top right of `body`.
ui::Widget CreateCloseButton(Screen& screen, const ui::Widget& body, ui::Vec2 offset = {});

// The strip along the top of a pop-up's body. Answers its text.
ui::Widget CreateHeader(const Screen& screen, const ui::Widget& body);

// The green button at the foot of a pop-up's body.
ui::Widget CreateConfirmButton(const Screen& screen, const ui::Widget& body, UiText label);

// A button with the social icon, `y` above the foot of `body`. Its label is its first child.
ui::Widget CreateSocialButton(const Screen& screen, const std::string& name, const ui::Widget& body,
                              float y);

void DestroyChildren(const ui::Widget& parent);

// Makes a well a vertical list that it clips, and answers the parent of the list's rows. They
// keep clear of the well's edge.
ui::Widget CreateRowList(const Screen& screen, const ui::Widget& well);

// The least size of a row in such a list.
ui::Vec2 RowSize(const Screen& screen);
ui::Widget CreateRow(Screen& screen, const std::string& name, const ui::Widget& list);

// The rays behind a gift turn by this much at every step.
inline void TurnStarBurst(const ui::Widget& starBurst) {
    starBurst.Rotate(-1);
}

}  // namespace baloot
