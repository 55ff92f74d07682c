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
