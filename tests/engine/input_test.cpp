/*
 * Drives pointer and keyboard input through the canvas and checks which widget answers. The taps
 * cover hit testing under overlaps, turns and masks, and the Scrolling fixture adds a masked view
 * whose list grows with its rows. The last tests cover sliders and input fields. Positions are in
 * canvas units with the origin in the middle and y pointing up, and handlers append to lists that
 * are compared at the end.
 */
#include "ui_fixture.h"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Taps = CanvasFixture;

TEST_F(Taps, GoToTheNearestButtonAboveTheTopmostImage) {
    const Widget back = AddButton(root, "back", {600, 600});
    const Widget inner = AddButton(back, "inner", {200, 200});
    AddImage(inner, {50, 50});

    canvas.Tap(kZero);
    // A button that is not interactable still swallows the tap, so this one reaches nobody. With
    // clicks disabled instead, the next tap passes on to the button behind.
    inner.SetInteractable(false);
    canvas.Tap(kZero);
    inner.SetClickEnabled(false);
    canvas.Tap(kZero);
    // A fully transparent image still stops taps. Scaled to zero, it has no area left and lets
    // them through.
    const Widget glass = AddImage(root, {100, 100}, kZero, kWhite.WithAlpha(0));
    canvas.Tap(kZero);
    EXPECT_THAT(clicks, ElementsAre("inner", "back"));

    glass.SetLocalScale(kZero);
    EXPECT_EQ(canvas.ButtonAt(kZero), back);
}

TEST_F(Taps, FollowTurnsAndAreClippedByMasks) {
    const Widget window = AddImage(root, {400, 400});
    const Widget bar = AddButton(window, "bar", {900, 40});
    // Turned, the bar spans 20 to each side and 450 up and down, so it sticks out of the window,
    // which ends at 200. The mask then cuts off 300 but leaves 190.
    bar.SetAngle(90);
    EXPECT_EQ(canvas.ButtonAt({0, 300}), bar);
    EXPECT_FALSE(canvas.ButtonAt({100, 0}));

    window.AddMask(MaskPicture::Hidden);
    EXPECT_FALSE(canvas.ButtonAt({0, 300}));
    EXPECT_EQ(canvas.ButtonAt({0, 190}), bar);
}

TEST_F(Taps, ReachThePartOfACardThatShows) {
    const Widget under = AddButton(root, "under", {300, 400});
    // Shifted by 60, the upper card leaves a strip of the lower one free, from -150 to -90, and
    // the tap finds it. At 900 it lies wholly off the canvas, which ends at 500.
    const Widget over = AddButton(root, "over", {300, 500}, {60, 0});
    EXPECT_TRUE(canvas.Tap(under));
    over.SetAnchoredPosition(kZero);
    EXPECT_FALSE(canvas.Tap(under));
    over.SetAnchoredPosition({900, 0});
    EXPECT_FALSE(canvas.Tap(over));
    EXPECT_THAT(clicks, ElementsAre("under"));
}

TEST_F(Taps, AreLostWhenTheButtonIsLeftOrGoesAway) {
    const Widget button = AddButton(root, "button", {100, 100});
    canvas.Drag(kZero, {200, 0});

    // The press belongs to the destroyed button, so releasing over its successor must not click
    // that one.
    canvas.Press(kZero);
    button.Destroy();
    device.Step();
    AddButton(root, "successor", {100, 100});
    canvas.Release(kZero);
    EXPECT_THAT(clicks, IsEmpty());
}

// A view of 400 x 400 on a list of rows 100 high.
struct Scrolling : CanvasFixture {
    Scrolling() {
        view.AddMask(MaskPicture::Hidden);
        view.AddScrollView(list, {.horizontal = false});
        list.SetSize({400, 0});
        list.SetStack({});
        // The list takes its height from the minimum heights of its rows, so ten rows make it 1000
        // high.
        list.SetFit(Fit::None, Fit::Minimum);
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) AddButton(list, "row", kZero).SetMinimumSize({0, 100});
    }

    // The first row's middle lies at 150 when the list is at its top, so this is how far the list
    // has moved up. It needs at least one row.
    float Scrolled() const { return list.Child(0).CanvasPosition().y - 150; }

    Widget view = AddImage(root, {400, 400});
    Widget list = view.AddChild("list");
};

TEST_F(Scrolling, StartsAtTheTopAndKeepsItsPlaceAsRowsArrive) {
    AddRows(2);
    EXPECT_EQ(Scrolled(), 0);
    AddRows(8);
    EXPECT_EQ(Scrolled(), 0);

    canvas.Drag({0, -100}, {30, 50});
    AddRows(5);
    device.Advance(1);
    EXPECT_EQ(Scrolled(), 150);
    EXPECT_EQ(list.LocalPosition().x, 0);
    EXPECT_THAT(clicks, IsEmpty());

    while (list.ChildCount() > 3) list.Child(3).Destroy();
    // Three rows are 300 high in a view of 400, so nothing is left to scroll and the place returns
    // to 0 without a frame in between.
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Scrolling, ADragFromARowMovesTheViewUnlessTheViewIsFixed) {
    AddRows(2);
    const Widget outside = AddImage(root, {100, 100}, {0, 400});
    EXPECT_TRUE(view.TakesDrags());
    EXPECT_FALSE(list.TakesDrags());
    EXPECT_EQ(canvas.DraggableAt({0, 150}), view);
    EXPECT_FALSE(canvas.DraggableAt(outside.CanvasPosition()));

    view.SetScrollOptions({.horizontal = false, .vertical = false});
    EXPECT_FALSE(view.TakesDrags());
    EXPECT_FALSE(canvas.DraggableAt({0, 150}));
}

TEST_F(Scrolling, GlidesOnAndSpringsBackAtTheEnds) {
    AddRows(10);
    canvas.Drag(kZero, {0, -100});
    EXPECT_LT(Scrolled(), 0);
    device.Advance(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01);

    // Stepping between the moves gives the pointer a speed. The drag alone covers 150; the glide
    // carries the list on to its end at 600, which is 1000 of rows less the view's 400.
    canvas.Press(kZero);
    for (const float y : {50.0F, 100.0F, 150.0F}) {
        canvas.Move({0, y});
        device.Step();
    }
    canvas.Release({0, 150});
    device.Advance(3);
    EXPECT_NEAR(Scrolled(), 600, 0.01);
    EXPECT_NEAR(view.ScrollShare().y, 0, 0.001);

    canvas.TurnWheel(kZero, 100);
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

TEST_F(Scrolling, AnUnboundedViewReportsDragsAndStaysWhereItIsLeft) {
    AddRows(1);
    list.SetSize({800, 0});
    view.SetScrollOptions({.vertical = false, .bounded = false, .inertia = false});
    std::vector<std::string> heard;
    std::vector<float> shares;
    view.SetPointerHandlers({.onDragBegin = [&] { heard.emplace_back("begin"); },
                             .onDragEnd = [&] { heard.emplace_back("end"); }});
    view.OnScrolled([&](Vec2 share) { shares.push_back(share.x); });

    // Four units are too short for a drag and count as a click. The list is 400 wider than the
    // view, so dragging it by 400 lowers the share by one, from 0.5 to -0.5, which a bounded view
    // would not allow.
    canvas.Drag(kZero, {4, 0});
    canvas.Drag(kZero, {400, 0});
    device.Advance(1);
    EXPECT_THAT(clicks, ElementsAre("row"));
    EXPECT_THAT(heard, ElementsAre("begin", "end"));
    EXPECT_THAT(shares, ElementsAre(0.5, -0.5));
    EXPECT_THAT(list.AnchoredPosition(), IsAbout(400, 0));
}

using Controls = CanvasFixture;

TEST_F(Controls, AReversedSliderStepsFromRightToLeft) {
    const Widget slider = root.AddChild("slider");
    slider.SetSize({600, 100});
    slider.AddSlider({.knobLength = 100,
                      .direction = SlideDirection::RightToLeft,
                      .max = 5,
                      .wholeNumbers = true});
    std::vector<float> values;
    slider.OnSliderChanged([&](float value) { values.push_back(value); });
    EXPECT_THAT(slider.FindShown("Knob").CanvasPosition(), IsAbout(250, 0));

    // The knob's middle travels from 250 for 0 to -250 for 5, so 100 to a step. A tap at 60 is 1.9
    // steps along and rounds to 2, at 50. The fill runs from the right edge at 300 to the knob, so
    // its middle is 175.
    canvas.Tap(Vec2{60, 45});
    EXPECT_THAT(slider.FindShown("Knob").CanvasPosition(), IsAbout(50, 0));
    EXPECT_THAT(slider.FindShown("Fill").CanvasPosition(), IsAbout(175, 0));
    canvas.Drag({50, 0}, {-490, 300});
    // The drag past the end stopped at 5. Lowering the maximum and then setting 3 must give one
    // report between them, not two.
    slider.SetSliderMax(3);
    slider.SetSliderValue(3);
    EXPECT_THAT(values, ElementsAre(2, 5, 3));
}

TEST_F(Controls, AnInputFieldTakesTextOnlyAfterATap) {
    const Widget field = AddImage(root, {300, 80});
    const Widget label = field.AddChild("label");
    const Widget placeholder = field.AddChild("placeholder");
    label.AddText("", {});
    field.AddInputField(label, placeholder);

    canvas.Type("lost");
    canvas.Tap(field);
    canvas.Type("سعد");
    // Erasing removes a whole letter, which here takes two bytes in UTF-8.
    canvas.EraseCharacter();
    // A tap outside the field ends the typing, so what follows is dropped.
    canvas.Tap(Vec2{400, 400});
    canvas.Type("lost");
    EXPECT_EQ(label.Text(), "سع");
    EXPECT_FALSE(placeholder.IsActive());
}

}  // namespace
}  // namespace ui
