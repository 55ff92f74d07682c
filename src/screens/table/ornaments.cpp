/*
 * Builds the decorative pieces that several match screens use. The functions keep no state: each
 * creates its widgets under the given parent or the screen's root and returns the one that the
 * caller goes on working with. Sizes and positions mostly come from the screen's grid, so the
 * pieces scale along with it.
 */
#include "screens/table/ornaments.h"

#include "screens/common/pieces.h"

namespace baloot {
namespace {

using enum alignment;

// In steps of the width grid, also the angle.
struct SuitOrnament {
    const char* name;
    SuitIcon icon;
    ui::Vec2 position;
    float angle;
};

// From left to right they stand as spades, hearts, clubs and diamonds, at -15, -5, 5 and 15 steps.
// The outer two hang one step lower than the inner ones.
constexpr SuitOrnament kSuitOrnaments[] = {
    {"diamond", SuitIcon::Diamonds, {15, -9}, -1},
    {"hearts", SuitIcon::Hearts, {-5, -8}, 0},
    {"clubs", SuitIcon::Clubs, {5, -8}, -2},
    {"spades", SuitIcon::Spades, {-15, -9}, 2},
};

}  // namespace

ui::Widget CreateSuitRibbon(const Screen& screen, const ui::Widget& parent, float ribbonY,
                            const std::string& text, ui::Color textColor) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const float step = screen.W(1);
    // The suits are created before the ribbon so that they lie behind it.
    for (const SuitOrnament& suit : kSuitOrnaments) {
        gui.CreateImage(skin.HOKOM_ICONS[suit.icon], suit.name, parent,
                        {TopCenter, ui::kOne * screen.W(15), suit.position * step})
            .SetAngle(suit.angle * step);
    }
    return CreateRibbon(screen, parent, {MiddleCenter, skin.popUpRibbon.Size(), {0, ribbonY}}, text,
                        textColor);
}

ui::Widget CreateScoreConfetti(const Screen& screen) {
    ui::Widget confetti = screen.Root().AddChild("confetti");
    confetti.SetLocalPosition({0, screen.W(50)});
    confetti.AddConfetti(screen.Skin().SCORE_CONFETTI_EXPLOSION);
    return confetti;
}

ui::Widget CreateColumn(const ui::Widget& parent, const std::string& name, float width, float y) {
    constexpr float kGap = 2;
    ui::Widget column = parent.AddChild(name);
    // The height of 0 is only a start, since the size fitter derives it from the children.
    column.SetSize({width, 0});
    column.SetAnchoredPosition({0, y});
    GUIBaseClass::AddVerticalLayoutGroup(column, kGap, {.top = kGap, .bottom = kGap});
    GUIBaseClass::AddContentSizeFitter(column);
    return column;
}

ui::Widget CreateStartButton(const Screen& screen, const std::string& text, int fontSize) {
    // The start button and its label are measured in the same width steps, so their proportions
    // hold on every grid.
    const auto& w = screen.Grid().widths;
    ui::Widget button =
        screen.Gui().CreateButton(screen.Skin().greenBtnBaseWbdr, "startGO", screen.Root(),
                                  {MiddleCenter, {w[35], w[15]}, {0, -w[50]}});
    screen.Gui().CreateText(text, button, {.size = {w[25], w[8]}}, fontSize);
    return button;
}

}  // namespace baloot
