/*
 * Builds a row of mode buttons on a scrollable strip and brings the strip to rest on one of them
 * after a swipe. Scrolling only records the direction and marks a snap as due; FixedStep, which
 * the owner has to call regularly, carries it out once no drag is going on. Snap then moves the
 * active index by one and runs the animation to that mode's resting place.
 */
#include "screens/lobby/mode_carousel.h"

#include <algorithm>

#include "shell/widgets/language_manager.h"

namespace baloot {
namespace {

// The content has room for this many modes, and is filled from the left.
constexpr float kContentSteps = 6;

}  // namespace

ModeCarousel::ModeCarousel(Screen& screen, const std::vector<Mode>& modes) : ScreenPart(screen) {
    const float side = screen.Grid().width;
    const ui::Widget view = gui.CreateImage(skin.itemsBase, "ScrollBase", screen.Root(),
                                            {MiddleCenter, {side, side}, {0, -H(5)}});
    view.AddMask(ui::MaskPicture::Hidden);

    const float step = W(10) + W(50);
    contentsGO = GUIBaseClass::CreateScrollableContent("content", view, MiddleCenter,
                                                       {kContentSteps * step, H(50)}, false, true);
    view.SetScrollOptions({.vertical = false, .bounded = false, .inertia = false});
    FollowDrags(view);

    // Offsets count from the strip's centre, so the first of six places lies at (1 - 6) / 2 = -2.5
    // steps.
    float x = (1 - kContentSteps) / 2 * step;
    for (const Mode& mode : modes) {
        CreateModeButton(mode, x);
        // Shifting the strip by the opposite of a button's offset brings that button to the
        // middle: one at -1.5 steps rests at 1.5.
        scrollSnapPoints.push_back(-x);
        x += step;
    }
    activeSnapPoint = LastSnapPoint();
    // Needs at least one mode, as `back` has no value on an empty list.
    lastX = scrollSnapPoints.back();
    contentsGO.SetAnchoredPosition({lastX, 0});
}

void ModeCarousel::FixedStep() {
    if (!dragging && snapDue) Snap();
    lastX = contentsGO.AnchoredPosition().x;
}

void ModeCarousel::CreateModeButton(const Mode& mode, float x) {
    const ui::Widget button = gui.CreateButton(skin.GAME_MODE_ACTIVE_BASE, mode.name + "BtnGO",
                                               contentsGO, {MiddleCenter, {W(40), W(65)}, {x, 0}});
    screen.OnClick(button, mode.onChosen);
    gui.CreateImage(mode.icon, mode.name + "Icon", button, mode.iconPlacement);

    const ui::Sprite& english = skin.ENGLISH_IMAGE_TEXTS[mode.label];
    const ui::Widget label = gui.CreateImage(english, mode.name + "Txt", button,
                                             {BottomCenter, english.Size(), {0, -W(6)}});
    LanguageManager::Instance(screen.GetRuntime())
        .AddLanguageSupport(label, english, skin.ARABIC_IMAGE_TEXTS[mode.label]);
}

// No other widget has a drag trigger.
void ModeCarousel::FollowDrags(const ui::Widget& view) {
    gui.AddDragEventTrigger(view);
    screen.Listen(gui.onEventTriggerBeginDragListener,
                  [this](const ui::Widget&) { dragging = true; });
    screen.Listen(gui.onEventTriggerEndDragListener,
                  [this](const ui::Widget&) { dragging = false; });
    view.OnScrolled([this](ui::Vec2) { Scrolled(); });
}

// The mouse wheel scrolls without a drag, and snaps at once.
void ModeCarousel::Scrolled() {
    routines.StopAll();
    const float x = contentsGO.AnchoredPosition().x;
    if (x != lastX) scrollingRight = x > lastX;
    lastX = x;
    snapDue = true;
}

void ModeCarousel::Snap() {
    snapDue = false;
    // A strip moving right uncovers the mode on the left, hence -1. With four modes, a swipe left
    // from index 3 gives 4, clamped to 3, so the strip returns.
    activeSnapPoint = std::clamp(activeSnapPoint + (scrollingRight ? -1 : 1), 0, LastSnapPoint());
    routines.Run(AnimationManager::ScrollContentSnapToPoint(
        contentsGO, scrollSnapPoints.at(activeSnapPoint), true));
}

}  // namespace baloot
