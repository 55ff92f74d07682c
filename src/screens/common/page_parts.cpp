/*
 * Builds a ribbon with its text and a back button from the skin and the measures of the screen
 * they are given.
 */
#include "screens/common/page_parts.h"

#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

ui::Widget AddRibbon(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                     const std::string& text, ui::Color textColor) {
    const GUIBaseClass& gui = screen.Gui();
    const ui::Widget ribbon =
        gui.CreateImage(screen.Skin().popUpRibbon, "ribbonBase", parent, placement);
    return gui.CreateText(text, ribbon,
                          {MiddleCenter, {screen.W(50), screen.W(10)}, {0, screen.W(3)}, textColor},
                          screen.FontSize(3));
}

void AddBackButton(Screen& screen) {
    const ui::Widget button = screen.Gui().CreateButton(
        screen.Skin().BACK_ICON, "BACK_ICON", screen.Root(),
        {TopLeft, {screen.W(6), screen.W(5)}, {screen.W(10), -screen.W(10)}});
    // The handler holds the screen by reference, so it must not run once the screen is gone. The
    // id tells the shell which screen to remove.
    screen.OnClick(button, [&screen] { screen.Shell().RemoveScreen(screen.Id(), true); });
}

}  // namespace baloot
