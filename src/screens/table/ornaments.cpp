#include "screens/table/ornaments.h"

#include "screens/common/page_parts.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/widgets/gui_base_class.h"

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

constexpr SuitOrnament kSuitOrnaments[] = {
    {"diamond", SuitIcon::Diamonds, {15, -9}, -1},
    {"hearts", SuitIcon::Hearts, {-5, -8}, 0},
    {"clubs", SuitIcon::Clubs, {5, -8}, -2},
    {"spades", SuitIcon::Spades, {-15, -9}, 2},
};

}  // namespace

ui::Widget AddSuitRibbon(const Screen& screen, const ui::Widget& parent, float ribbonY,
                         const std::string& text, ui::Color textColor) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const float step = screen.W(1);
    for (const SuitOrnament& suit : kSuitOrnaments) {
        gui.CreateImage(skin.HOKOM_ICONS[suit.icon], suit.name, parent,
                        {TopCenter, ui::kOne * screen.W(15), suit.position * step})
            .SetAngle(suit.angle * step);
    }
    return AddRibbon(screen, parent, {MiddleCenter, skin.popUpRibbon.Size(), {0, ribbonY}}, text,
                     textColor);
}

ui::Widget AddScoreConfetti(const Screen& screen) {
    ui::Widget confetti = screen.Root().AddChild("confetti");
    confetti.SetLocalPosition({0, screen.W(50)});
    confetti.AddConfetti(screen.Skin().SCORE_CONFETTI_EXPLOSION);
    return confetti;
}

void AddGameTitle(const Screen& screen) {
    const ui::Sprite& title = screen.Skin().GAME_TITLE;
    screen.Gui().CreateImage(title, "title", screen.Root(),
                             {MiddleCenter, title.Size(), {0, screen.H(25)}});
}

ui::Widget AddStartButton(const Screen& screen, const std::string& text, int fontSize) {
    ui::Widget button =
        screen.Gui().CreateButton(screen.Skin().greenBtnBaseWbdr, "startGO", screen.Root(),
                                  {MiddleCenter, {screen.W(35), screen.W(15)}, {0, -screen.W(50)}});
    screen.Gui().CreateText(text, button, {.size = {screen.W(25), screen.W(8)}}, fontSize);
    return button;
}

}  // namespace baloot
