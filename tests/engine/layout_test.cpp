/*
 * Places widgets under the fixture's 1000 x 1000 root and compares the sizes and positions that
 * come out with sums done by hand. Local positions count from the parent's centre with y upwards;
 * anchored positions count from the anchor. Sizes are read straight after a change, with no frame
 * run in between, so the layout has to be current whenever it is asked for.
 */
#include "ui_fixture.h"

namespace ui {
namespace {

using Layout = CanvasFixture;

TEST_F(Layout, AnchoredAndLocalPositionsDifferByTheAnchor) {
    const Widget panel = AddImage(root, {-200, -400});
    // With anchors on the whole parent the size is a difference from the parent's: 1000 - 200 by
    // 1000 - 400 gives 800 x 600.
    panel.SetAnchors(kWholeParent);
    const Widget badge = AddImage(panel, {50, 50}, {10, -20});
    badge.SetAnchors({{0, 1}, {0, 1}});

    EXPECT_THAT(panel.Size(), IsAbout(800, 600));
    // The anchor is the panel's top left corner, (-400, 300) from its centre; adding (10, -20)
    // gives (-390, 280).
    EXPECT_THAT(badge.LocalPosition(), IsAbout(-390, 280));
    badge.SetLocalPosition(kZero);
    EXPECT_THAT(badge.AnchoredPosition(), IsAbout(400, -300));
}

TEST_F(Layout, ANewParentCanLeaveTheWidgetWhereItIsSeen) {
    const Widget deck = AddImage(root, {100, 100}, {100, 0});
    deck.SetAngle(-10);
    const Widget card = AddImage(deck, {40, 60}, {0, 50});
    const Widget hand = AddImage(root, {300, 300}, {-200, 100});
    hand.SetAngle(90);
    hand.SetLocalScale({2, 2});
    const Vec2 corner = card.ToCanvas().Apply({20, 30});

    card.SetParent(hand, Keep::PlaceOnScreen);
    EXPECT_THAT(card.ToCanvas().Apply({20, 30}), IsAbout(corner.x, corner.y));
    // The card was seen at -10 degrees and the hand stands at 90, so its own angle is -100,
    // reported as 260.
    EXPECT_NEAR(card.LocalRotation().Degrees(), 260, 0.01);

    // A scale of zero cannot be inverted, so no local place would keep the deck where it is seen;
    // position zero and scale one are expected instead.
    hand.SetLocalScale(kZero);
    deck.SetParent(hand, Keep::PlaceOnScreen);
    EXPECT_THAT(deck.LocalPosition(), IsAbout(0, 0));
    EXPECT_THAT(deck.LocalScale(), IsAbout(1, 1));
}

TEST_F(Layout, AStackStretchesItsActiveRowsOrGrowsToTheirMinimum) {
    const Widget list = AddImage(root, {400, 500});
    list.SetStack({.spacing = 10, .padding = {.left = 20, .top = 5, .bottom = 5}});
    std::vector<Widget> rows;
    for (const float height : {100.0F, 999.0F, 60.0F}) {
        rows.push_back(AddImage(list, kZero));
        rows.back().SetMinimumSize({50, height});
    }
    rows[1].SetActive(false);

    // The inactive row takes neither space nor spacing. Of 500, padding and one gap leave 480; the
    // minimums use 160, and each row gets half of the other 320.
    EXPECT_THAT(rows[0].Size(), IsAbout(380, 260));
    EXPECT_THAT(rows[2].Size(), IsAbout(380, 220));
    EXPECT_THAT(rows[2].LocalPosition(), IsAbout(10, -135));

    list.SetFit(Fit::None, Fit::Minimum);
    EXPECT_THAT(list.Size(), IsAbout(400, 180));
    EXPECT_THAT(rows[2].Size(), IsAbout(380, 60));
}

TEST_F(Layout, ABubbleFollowsItsTextAtOnceAndTheTextKeepsItsSize) {
    const Widget bubble = AddImage(root, kZero);
    bubble.SetSprite(Sprite::FromFile("unread.png", {500, 500}, {10, 10, 10, 10}));
    bubble.SetStack({.axis = Axis::Horizontal, .padding = {30, 30, 10, 10}});
    bubble.SetFit(Fit::Preferred, Fit::Preferred);
    const Widget text = bubble.AddChild("text");
    text.AddText("abcd", {.size = 40, .shrinkToFit = true});
    // Four characters of half an em at size 40 are 80 wide, plus 60 of padding; one line is 46
    // high, plus 20. The sprite's own 500 x 500 does not count.
    EXPECT_THAT(bubble.Size(), IsAbout(140, 66));

    text.SetText("ab cdefg \nhi ");
    // The longest line is measured without its trailing blank: 8 x 20 + 60 = 220.
    EXPECT_THAT(bubble.Size(), IsAbout(220, 112));
    DrawList frame;
    canvas.BuildDrawList(frame);
    EXPECT_EQ(frame.items.back().text->fontSize, 40);
    EXPECT_EQ(frame.items.back().text->lineCount, 2);
}

TEST_F(Layout, AHandleOutlivesItsWidgetHarmlessly) {
    const Widget parent = AddImage(root, {100, 100});
    const Widget child = AddButton(parent, "child", {50, 50});
    parent.Destroy();
    device.Step();

    child.SetLocalPosition({1, 2});
    child.SetParent(root, Keep::PlaceOnScreen);
    EXPECT_FALSE(child);
    EXPECT_FALSE(child.AddChild("orphan"));
    EXPECT_FALSE(canvas.Tap(child));
    EXPECT_EQ(root.ChildCount(), 0);
}

}  // namespace
}  // namespace ui
