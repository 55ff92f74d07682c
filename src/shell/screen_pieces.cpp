/*
 * Builds widgets that several screens share, sized from the grid's percentages of the canvas, and
 * leaves texts and most click handlers to the caller.
 */
#include "shell/screen_pieces.h"

namespace baloot {

using enum alignment;

void CreateGameTitle(const Screen& screen, float y) {
    const ui::Sprite& title = screen.Skin().GAME_TITLE;
    screen.Gui().CreateImage(title, "title", screen.Root(), {MiddleCenter, title.Size(), {0, y}});
}

ui::Widget CreateIconButton(const Screen& screen, const std::string& name, const ui::Widget& parent,
                            const ui::Sprite& base, const Placement& placement,
                            const ui::Sprite& icon, float iconSide) {
    ui::Widget button = screen.Gui().CreateButton(base, name, parent, placement);
    screen.Gui().CreateImage(icon, "icon", button, {.size = {iconSide, iconSide}});
    return button;
}

// The button is w[10] square with a cross of w[4]. Its handler holds the screen by reference,
// which is sound because the screen itself stores that handler.
void CreateCloseButton(Screen& screen, const ui::Widget& body, ui::Vec2 offset) {
    const SkinManager& skin = screen.Skin();
    const auto& w = screen.Grid().widths;
    const ui::Widget button =
        CreateIconButton(screen, "close", body, skin.redBtnBaseWbdr,
                         {TopRight, {w[10], w[10]}, offset}, skin.closeX, w[4]);
    screen.OnClick(button, [&screen] { screen.Close(); });
}

// The strip is w[5] narrower than the body: a body of w[90] gets one of about w[85]. The text has
// a fixed width of w[50] and is returned empty of words, for the caller to fill or localize.
ui::Widget CreateHeader(const Screen& screen, const ui::Widget& body) {
    const auto& w = screen.Grid().widths;
    const ui::Widget strip =
        screen.Gui().CreateImage(screen.Skin().itemsBase, "Header", body,
                                 {TopCenter, {body.Size().x - w[5], w[10]}, {0, -w[6]}});
    return screen.Gui().CreateText("title", strip, {.size = {w[50], w[5]}}, screen.FontSize(2));
}

}  // namespace baloot
