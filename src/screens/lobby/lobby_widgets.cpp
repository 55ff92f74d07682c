/*
 * Builds pieces that lobby screens share, taking the factory, the pictures and the measures from
 * the screen passed in and keeping no state. A list takes two steps: CreateRowList prepares the
 * well and returns the content, which then goes to CreateRow for each row.
 */
#include "screens/lobby/lobby_widgets.h"

#include <cmath>

namespace baloot {

using enum alignment;

// The picture sits inside the mask and is clipped to its shape. The rim is a child of the frame,
// made after the mask, so it lies over the picture's edge and is not clipped itself. The caller
// gets the frame to place things on and the picture to swap its sprite.
Photo CreatePhoto(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                  const ui::Sprite& placeholder) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const Placement whole{.size = placement.size};
    const ui::Widget frame =
        gui.CreateImage(skin.PROFILE_IMAGE_BASE, "photoBase", parent, placement);
    const ui::Widget mask = gui.CreateImage(skin.PROFILE_IMAGE_BASE, "photoMask", frame, whole);
    mask.AddMask(ui::MaskPicture::Hidden);
    const ui::Widget picture = gui.CreateImage(placeholder, "profileImage", mask, whole);
    gui.CreateImage(skin.PROFILE_IMAGE_BORDER, "profileBdr", frame, whole);
    return {frame, picture};
}

ui::Widget CreateConfirmButton(const Screen& screen, const ui::Widget& body, UiText label) {
    GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    ui::Widget button = gui.CreateButton(screen.Skin().greenBtnBase, "okBt", body,
                                         {BottomCenter, {w[30], w[10]}, {0, w[9]}});
    screen.CreateLabel(label, button, {.size = {w[25], w[6]}}, screen.FontSize(2));
    return button;
}

ui::Widget CreateSocialButton(const Screen& screen, const std::string& name, const ui::Widget& body,
                              float y) {
    GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const auto& w = screen.Grid().widths;
    ui::Widget button =
        gui.CreateButton(skin.socialBtnBase, name, body, {BottomCenter, {w[40], w[10]}, {0, y}});
    // Has to be made before the icon: the lucky card screen fetches this label as child 0 to
    // change its text.
    gui.CreateText("label", button, {MiddleCenter, {w[27], w[6]}, {w[3], 0}}, screen.FontSize(2));
    gui.CreateImage(skin.socialIcon, "icon", button, {MiddleLeft, {w[5], w[5]}, {w[6], 0}});
    return button;
}

// Removes the direct children and keeps the parent, so that a list can be filled anew.
void DestroyChildren(const ui::Widget& parent) {
    for (const ui::Widget& child : parent.Children()) child.Destroy();
}

ui::Widget CreateRowList(const Screen& screen, const ui::Widget& well) {
    constexpr float kGap = 2;
    // The mask's own picture stays visible here, as it is the well's background.
    well.AddMask(ui::MaskPicture::Shown);
    ui::Widget list = GUIBaseClass::CreateScrollableContent("content", well, MiddleCenter,
                                                            well.Size(), true, false);
    list.SetStackSpacing(kGap);
    const float margin = screen.W(2);
    list.SetStackPadding({margin, margin, margin, margin});
    return list;
}

// Drops fractions, so rows measure whole units: a W(75) of 810.9 gives 810. Truncating rather than
// rounding keeps a row from growing wider than W(75).
ui::Vec2 RowSize(const Screen& screen) {
    return {std::trunc(screen.W(75)), std::trunc(screen.W(12))};
}

ui::Widget CreateRow(const Screen& screen, const std::string& name, const ui::Widget& list) {
    const ui::Vec2 size = RowSize(screen);
    ui::Widget row = screen.Gui().CreateImage(screen.Skin().itemsBase, name, list, {.size = size});
    // The image and the scrolling item get the same size, taken from one call to RowSize.
    GUIBaseClass::MakeItemScrollable(row, size.x, size.y);
    return row;
}

}  // namespace baloot
