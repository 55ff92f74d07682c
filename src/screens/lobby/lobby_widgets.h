#pragma once

#include <string>

#include "shell/screen.h"

// The pieces that several lobby screens are built from.
namespace baloot {

// For links and top prizes.
inline constexpr ui::Color kHighlight = ui::Color::FromRgb(0xffeb04);

struct Photo {
    ui::Widget frame;
    ui::Widget picture;
};

// A round photo with its rim.
Photo CreatePhoto(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                  const ui::Sprite& placeholder);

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
ui::Widget CreateRow(const Screen& screen, const std::string& name, const ui::Widget& list);

// The rays behind a gift turn by this much at every step.
inline void TurnStarBurst(const ui::Widget& starBurst) {
    starBurst.Rotate(-1);
}

}  // namespace baloot
