#include "screens/lobby/mode_carousel.h"

#include <algorithm>

#include "shell/widgets/animation_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {

using enum alignment;

ModeCarousel::ModeCarousel(Screen& home, const std::vector<Mode>& modes) : home(home) {
    const float side = home.Grid().width;
    const ui::Widget view = home.Gui().CreateImage(home.Skin().itemsBase, "ScrollBase", home.Root(),
                                                   {MiddleCenter, {side, side}, {0, -home.H(5)}});
    view.AddMask(ui::MaskPicture::Hidden);

    const float step = home.W(10) + home.W(50);
    contentsGO = GUIBaseClass::CreateScrollableContent("content", view, MiddleCenter,
                                                       {6 * step, home.H(50)}, false, true);
    view.SetScrollOptions({.vertical = false, .bounded = false, .inertia = false});
    FollowDrags(view);

    float x = -2.5F * step;
    for (const Mode& mode : modes) {
        CreateModeButton(mode, x);
        scrollSnapPoints.push_back(-x);
        x += step;
    }
    activeSnapPoint = LastSnapPoint();
    lastX = scrollSnapPoints.back();
    contentsGO.SetAnchoredPosition({lastX, 0});
}

void ModeCarousel::FixedStep() {
    if (!dragging && snapDue) Snap();
    lastX = contentsGO.AnchoredPosition().x;
}

void ModeCarousel::CreateModeButton(const Mode& mode, float x) {
    GUIBaseClass& gui = home.Gui();
    const SkinManager& skin = home.Skin();
    const ui::Widget button =
        gui.CreateButton(skin.GAME_MODE_ACTIVE_BASE, mode.name + "BtnGO", contentsGO,
                         {MiddleCenter, {home.W(40), home.W(65)}, {x, 0}});
    home.OnClick(button, mode.onChosen);
    gui.CreateImage(mode.icon, mode.name + "Icon", button, mode.iconPlacement);

    const ui::Sprite& english = skin.ENGLISH_IMAGE_TEXTS[mode.label];
    const ui::Widget label = gui.CreateImage(english, mode.name + "Txt", button,
                                             {BottomCenter, english.Size(), {0, -home.W(6)}});
    LanguageManager::Instance(home.GetRuntime())
        .AddLanguageSupport(label, english, skin.ARABIC_IMAGE_TEXTS[mode.label]);
}

// No other widget has a drag trigger.
void ModeCarousel::FollowDrags(const ui::Widget& view) {
    GUIBaseClass& gui = home.Gui();
    gui.AddDragEventTrigger(view);
    home.Listen(gui.onEventTriggerBeginDragListener,
                [this](const ui::Widget&) { dragging = true; });
    home.Listen(gui.onEventTriggerEndDragListener, [this](const ui::Widget&) { dragging = false; });
    view.OnScrolled([this](ui::Vec2) { Scrolled(); });
}

// The mouse wheel scrolls without a drag, and snaps at once.
void ModeCarousel::Scrolled() {
    glide.Stop();
    const float x = contentsGO.AnchoredPosition().x;
    if (x != lastX) scrollingRight = x > lastX;
    lastX = x;
    snapDue = true;
}

void ModeCarousel::Snap() {
    snapDue = false;
    activeSnapPoint = std::clamp(activeSnapPoint + (scrollingRight ? -1 : 1), 0, LastSnapPoint());
    glide = home.Run(AnimationManager::ScrollContentSnapToPoint(
        contentsGO, scrollSnapPoints.at(activeSnapPoint), true));
}

}  // namespace baloot
