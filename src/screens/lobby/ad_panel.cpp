/*
 * Builds a pop-up that names an ad unit and offers a close button, whose tap reports back to the
 * caller and then removes the whole panel. The object keeps no record of it, so each call builds a
 * panel of its own.
 */
#include "screens/lobby/ad_panel.h"

#include "core/foundations/constants.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {

using enum alignment;

void AdPanel::ShowAd(const std::string& unit, std::function<void()> closed) {
    const GUIBaseClass& gui = Sibling<GUIBaseClass>();
    const SkinManager& skin = Sibling<SkinManager>();
    const Constants& grid = Shared<Constants>();
    const auto& w = grid.widths;

    const ui::Widget panel = gui.CreatePanel(skin.PIXEL_LESS_TRANSPARENT, "AdPanel", ui::kWhite);
    const ui::Widget base =
        gui.CreateImage(skin.BASE_WITH_BORDER, "Base", panel, {.size = {w[80], w[60]}});
    gui.CreateText(skin.Text(UiText::Advertisement), base, {MiddleCenter, {w[65], w[8]}, {0, w[5]}},
                   grid.fontSize[4]);
    gui.CreateText(unit, base, {MiddleCenter, {w[65], w[5]}, {0, -w[6]}}, grid.fontSize[1]);

    const ui::Widget close =
        gui.CreateImage(skin.redBtnBaseWbdr, "closeAd", base, {TopRight, {w[10], w[10]}});
    gui.CreateImage(skin.closeX, "icon", close, {.size = {w[4], w[4]}});
    // The handler runs after ShowAd has returned, so it holds its own panel handle and takes over
    // the callback.
    close.AddButton([panel, closed = std::move(closed)] {
        // Calling an empty std::function throws, hence the test.
        if (closed) closed();
        panel.Destroy();
    });
}

}  // namespace baloot
