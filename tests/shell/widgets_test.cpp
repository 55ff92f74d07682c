/*
 * Exercises the widget factory, its click and hit events, tweens and language switching on one
 * simulated device. Each test builds its widgets under a shared panel or straight on the canvas,
 * then acts as a player or lets time pass, and looks at the widgets or at a mock handler. Tweens
 * move as frames run, so their tests pick the moments at which they look.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "shell/widgets/animation_manager.h"
#include "shell/widgets/gui_base_class.h"
#include "shell/widgets/language_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

class WidgetsTest : public testing::Test {
protected:
    void SetUp() override {
        world.Step();
        panel = Gui().CreatePanel({}, "panel");
    }

    GUIBaseClass& Gui() const { return device.Get<GUIBaseClass>(); }
    // Returns with the tween still under way; the test has to run frames before the widget
    // arrives.
    void Start(const ui::Widget& widget, const Tween& tween) const {
        Gui().Run(AnimationManager::TransformAnimation(widget, tween));
    }

    sim::World world;
    sim::Device& device = world.AddDevice();
    ui::Widget panel;
};

TEST_F(WidgetsTest, ButtonsReuseTheirLabelAndReportTheirSource) {
    const ui::Widget row = Gui().CreateImage({}, "row", panel);
    const ui::Widget button = Gui().CreateButton({}, "data", "button", panel,
                                                 {alignment::TopRight, {80, 80}, {-40, -40}}, row);
    // Text made under a button comes back as the button's child 0, and no second child appears
    // beside it.
    EXPECT_EQ(Gui().CreateText("caption", button), button.Child(0));
    EXPECT_EQ(button.ChildCount(), 1);
    EXPECT_FLOAT_EQ(button.CanvasPosition().x, 560);

    testing::MockFunction<void(ui::Widget, std::string)> handler;
    const auto listening = Gui().onButtonClickCallBackEvent.Subscribe(handler.AsStdFunction());
    // The handler is to get the row, given as the last argument at creation, and not the button
    // that was tapped.
    EXPECT_CALL(handler, Call(row, "data"));
    device.Tap(button);
}

TEST_F(WidgetsTest, OnlyAFreshPressOnAQuadIsAHit) {
    const ui::Widget quad = Gui().CreateQuad({50, 50}, {100, 0});
    testing::MockFunction<void(ui::Widget)> handler;
    const auto listening = Gui().onRaycastHitListener.Subscribe(handler.AsStdFunction());
    // The tap at (0, 0) misses the quad and the one at (110, 10) hits it. Refreshing again after
    // the step must not report that same press twice, or the count of one fails.
    EXPECT_CALL(handler, Call(quad)).Times(1);
    for (const ui::Vec2 point : {ui::Vec2{0, 0}, ui::Vec2{110, 10}}) {
        device.GetCanvas().Tap(point);
        Gui().Refresh();
        world.Step();
        Gui().Refresh();
    }
}

TEST_F(WidgetsTest, ATweenOvershootsAndThenLands) {
    panel.SetLocalScale(ui::kZero);
    Start(panel, {.toScale = ui::kOne, .delay = 1, .duration = 1, .overShoot = true});
    // With the 1 second delay this is 0.58 seconds into the movement, where the scale is beyond
    // its target of 1. Half a second later, at 2.08, the tween is over and must rest on exactly 1.
    world.Advance(1.58);
    EXPECT_NEAR(panel.LocalScale().x, 1.084, 0.002);
    world.Advance(0.5);
    EXPECT_EQ(panel.LocalScale(), ui::kOne);
}

TEST_F(WidgetsTest, ATweenSurvivesASlowFrameAndTheLossOfItsWidget) {
    const ui::Widget lost = Gui().CreateImage({}, "lost", panel);
    const ui::Widget moved = Gui().CreateImage({}, "moved", panel);
    for (const auto& widget : {lost, moved}) {
        Start(widget, {.toPosition = ui::Vec2{100, 0}, .duration = 0.25F});
    }
    world.Advance(0.04);
    lost.Destroy();
    // One frame of a whole second, far more than the 0.21 seconds left of the tween, so the widget
    // must stop at 100 and not be carried past it.
    device.GetRuntime().RunFrame(1);
    EXPECT_EQ(moved.LocalPosition(), (ui::Vec2{100, 0}));
    // The tween whose widget was destroyed midway has to end quietly, without a failure from its
    // routine.
    EXPECT_THAT(world.Failures(), testing::IsEmpty());
}

TEST_F(WidgetsTest, ALanguageChangeAppliesTheFirstPairThatHasAForm) {
    auto& language = LanguageManager::Instance(device.GetRuntime());
    const ui::Widget twice = Gui().CreateText("twice", panel);
    const ui::Widget half = Gui().CreateText("half", panel);
    const ui::Widget gone = Gui().CreateText("gone", panel);
    language.AddLanguageSupport(twice, {"first", "أول"});
    language.AddLanguageSupport(twice, {"second", "ثاني"});
    // Has no English form, so the change to English below must leave the Arabic showing and not an
    // empty label.
    language.AddLanguageSupport(half, {"", "نصف"});
    language.AddLanguageSupport(gone, {"gone", "راح"});
    // A pair shows as soon as it is added, so the later one wins until the language changes; then
    // the first pair does.
    EXPECT_EQ(twice.Text(), "ثاني");
    // Destroyed while still registered, so the change has to cope with an entry whose widget is
    // gone.
    gone.Destroy();
    language.ChangeLanguage(true);
    EXPECT_EQ(twice.Text(), "first");
    EXPECT_EQ(half.Text(), "نصف");
}

}  // namespace
}  // namespace baloot
