#include "screens/lobby/lobby_widgets.h"

#include <cmath>

#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

ui::Widget CreateIconButton(Screen& screen, const std::string& name, const ui::Widget& parent,
                            const ui::Sprite& base, const Placement& placement,
                            const ui::Sprite& icon, float iconSide) {
    ui::Widget button = screen.Gui().CreateButton(base, name, parent, placement);
    screen.Gui().CreateImage(icon, "icon", button, {MiddleCenter, {iconSide, iconSide}});
    return button;
}

ui::Widget CreateCloseButton(Screen& screen, const ui::Widget& body, ui::Vec2 offset) {
    const SkinManager& skin = screen.Skin();
    ui::Widget button = CreateIconButton(screen, "close", body, skin.redBtnBaseWbdr,
                                         {TopRight, {screen.W(10), screen.W(10)}, offset},
                                         skin.closeX, screen.W(4));
    screen.OnClick(button, [&screen] { screen.Shell().RemoveScreen(screen.Id(), true); });
    return button;
}

ui::Widget CreateHeader(const Screen& screen, const ui::Widget& body) {
    const auto& w = screen.Grid().widths;
    const ui::Widget strip =
        screen.Gui().CreateImage(screen.Skin().itemsBase, "Header", body,
                                 {TopCenter, {body.Size().x - w[5], w[10]}, {0, -w[7]}});
    return screen.Gui().CreateText("title", strip, {.size = {w[50], w[6]}}, screen.FontSize(2));
}

ui::Widget CreateConfirmButton(const Screen& screen, const ui::Widget& body, UiText label) {
    GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    ui::Widget button = gui.CreateButton(screen.Skin().greenBtnBase, "okBt", body,
                                         {BottomCenter, {w[30], w[10]}, {0, w[9]}});
    screen.Localize(gui.CreateText("label", button, {.size = {w[25], w[6]}}, screen.FontSize(2)),
                    label);
    return button;
}

ui::Widget CreateSocialButton(const Screen& screen, const std::string& name, const ui::Widget& body,
                              float y) {
    GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const auto& w = screen.Grid().widths;
    ui::Widget button =
        gui.CreateButton(skin.socialBtnBase, name, body, {BottomCenter, {w[40], w[10]}, {0, y}});
    gui.CreateText("label", button, {MiddleCenter, {w[27], w[6]}, {w[3], 0}}, screen.FontSize(2));
    gui.CreateImage(skin.socialIcon, "icon", button, {MiddleLeft, {w[5], w[5]}, {w[6], 0}});
    return button;
}

void DestroyChildren(const ui::Widget& parent) {
    for (const ui::Widget& child : parent.Children()) child.Destroy();
}

ui::Widget CreateRowList(const Screen& screen, const ui::Widget& well) {
    constexpr float kGap = 2;
    well.AddMask(ui::MaskPicture::Shown);
    ui::Widget list = GUIBaseClass::CreateScrollableContent("content", well, MiddleCenter,
                                                            well.Size(), true, false);
    list.SetStackSpacing(kGap);
    const float margin = screen.W(2);
    list.SetStackPadding({margin, margin, margin, margin});
    return list;
}

ui::Vec2 RowSize(const Screen& screen) {
    return {std::trunc(screen.W(75)), std::trunc(screen.W(12))};
}

ui::Widget CreateRow(Screen& screen, const std::string& name, const ui::Widget& list) {
    const ui::Vec2 size = RowSize(screen);
    ui::Widget row = screen.Gui().CreateImage(screen.Skin().itemsBase, name, list, {.size = size});
    GUIBaseClass::MakeItemScrollable(row, size.x, size.y);
    return row;
}

}  // namespace baloot
