/*
 * Builds small groups of widgets from a screen's skin and grid. The ribbon, the badge and the bar
 * answer the inner piece that changes later, while the purse keeps itself current through the
 * player's record. Names go through ShowName, which measures them against their label and cuts
 * them until they are readable.
 */
#include "screens/common/pieces.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "services/player/player_data.h"

namespace baloot {

using enum alignment;

namespace {

// Below this share of the size at which a short name fills its label, a name is cut rather than
// shrunk further.
constexpr float kSmallestNameShare = 0.7F;
constexpr std::string_view kEllipsis = "\u2026";

// Lays the text out as the label would, shrinking it to the box, and compares the resulting size
// with the smallest allowed. With a full size of 45, the limit of 31.5 is floored, so a text that
// shrinks to 31 still passes.
bool FitsReadably(const ui::Widget& label, const std::string& text) {
    const ui::TextStyle style = label.GetTextStyle();
    const ui::Vec2 box = label.Size();
    // A low box limits even a short name, so the share is taken of what the height allows, not of
    // the style's size alone.
    const float fullSize = std::min(style.size, box.y / engine::kLineHeightEms);
    const engine::TextBox fitted{box.x, box.y, style.size, style.align, true};
    return engine::MeasuredText(text, style.font).Fit(fitted).fontSize >=
           std::floor(fullSize * kSmallestNameShare);
}

}  // namespace

// The label needs its final style and size beforehand, since both decide where the cut falls. An
// empty name is shown as it is.
void ShowName(const ui::Widget& label, const std::string& name) {
    std::u32string kept = engine::DecodeUtf8(name);
    std::string shown = name;
    while (!kept.empty() && !FitsReadably(label, shown)) {
        // Cutting whole code points never splits a UTF-8 sequence. Each round drops at least one,
        // so the loop ends, at worst with the ellipsis alone. Spaces at the cut go too: "Big B…"
        // is followed by "Big…", not "Big …".
        kept.pop_back();
        while (!kept.empty() && kept.back() == U' ') kept.pop_back();
        shown = engine::EncodeUtf8(kept) + std::string(kEllipsis);
    }
    label.SetText(shown);
}

ui::Widget CreateName(const Screen& screen, const std::string& name, const ui::Widget& parent,
                      const Placement& placement, int fontSize, textalign talign) {
    ui::Widget label = screen.Gui().CreateText(name, parent, placement, fontSize, talign);
    ShowName(label, name);
    return label;
}

ui::Widget CreateRibbon(const Screen& screen, const ui::Widget& parent, const Placement& placement,
                        const std::string& text, ui::Color textColor) {
    const GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    const ui::Widget ribbon =
        gui.CreateImage(screen.Skin().popUpRibbon, "ribbonBase", parent, placement);
    return gui.CreateText(text, ribbon, {MiddleCenter, {w[50], w[10]}, {0, w[3]}, textColor},
                          screen.FontSize(3));
}

void CreateBackButton(Screen& screen) {
    const auto& w = screen.Grid().widths;
    const ui::Widget button =
        screen.Gui().CreateButton(screen.Skin().BACK_ICON, "BACK_ICON", screen.Root(),
                                  {TopLeft, {w[6], w[5]}, {w[10], -w[10]}});
    screen.OnClick(button, [&screen] { screen.Close(); });
}

ui::Widget CreatePurse(Screen& screen) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const auto& w = screen.Grid().widths;
    ui::Widget purse = gui.CreateImage(skin.PIXEL_TRANSPARENT, "iapGO", screen.Root(),
                                       {TopRight, {w[40], w[10]}, {-w[20], -screen.H(5)}});
    const ui::Widget base =
        gui.CreateImage(skin.coinsBase, "coinBase", purse,
                        {MiddleCenter, {w[40], skin.coinsBase.Size().y}, {-w[5], 0}});
    const ui::Widget coinTxt =
        gui.CreateText("coins", base, {.size = {w[20], w[5]}}, screen.FontSize(3));
    // The label is captured by value because the listener outlasts this function.
    const auto show = [coinTxt](int balance) { coinTxt.SetText(std::to_string(balance)); };
    // The listener brings later changes only, so the present balance is shown here first.
    show(screen.Record().GetBalance());
    screen.Listen(screen.Record().onBalanceUpdateListener, show);
    return purse;
}

ui::Widget CreateLevelBadge(const Screen& screen, const ui::Widget& parent,
                            const Placement& placement) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const auto& w = screen.Grid().widths;
    const ui::Widget badge = gui.CreateImage(skin.levelBase, "levelBase", parent, placement);
    ui::Widget level = gui.CreateText("level", badge, {.size = {w[4], w[4]}}, screen.FontSize(3));
    // The label was created with a word as its text, which must not show before the caller sets a
    // level.
    level.SetText("");
    gui.CreateImage(skin.Crowns[Crown::Gold], "crown", badge, {TopCenter, {w[5], w[5]}});
    return level;
}

ui::Widget CreateFillBar(const Screen& screen, const std::string& name, const ui::Widget& parent,
                         const Placement& placement) {
    const SkinManager& skin = screen.Skin();
    ui::Widget mask = screen.Gui().CreateImage(skin.PIXEL_WHITE, name + "Mask", parent, placement);
    mask.SetImageMode(ui::ImageMode::Filled);
    mask.AddMask(ui::MaskPicture::Hidden);
    // The picture has the bar's full size and the mask alone is filled, so at a fill of 0.3 the
    // first 30 percent of it shows, instead of the whole picture squeezed.
    screen.Gui().CreateImage(skin.progressFill, name, mask, {.size = placement.size});
    return mask;
}

}  // namespace baloot
