#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/canvas.h"
#include "services/player/player_data.h"
#include "shell/message_screen.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

struct PopupTest : testing::Test {
    // The language screen hides the busy overlay once, soon after it opens.
    PopupTest() { world.Advance(5); }

    sim::World world;
    sim::Device& device = world.AddDevice();
    UIManager& shell = device.Shell();
};

struct MessageTest : PopupTest {
    engine::Subscription Note(MessageScreen::Answer& event, const std::string& answer) {
        return event.Subscribe([this, answer](const engine::ObjectRef& source) {
            answers += answer + " " + source->Name() + ";";
        });
    }

    void Ask(const std::string& sourceName, bool confirmation) {
        shell.GetMessageScreen(device.GetRuntime().Scene().CreateChild(sourceName), "Well?",
                               confirmation);
        world.Advance(0.5);
    }

    std::string answers;
    engine::Subscription positive = Note(device.Get<MessageScreen>().onPositive, "yes");
    engine::Subscription negative = Note(device.Get<MessageScreen>().onNegative, "no");
};

TEST_F(MessageTest, EachButtonAnswersOnceEvenWhenTappedTwice) {
    const struct {
        UiText button;
        bool confirmation;
        const char* expected;
    } cases[] = {
        {UiText::Yes, true, "yes a;"}, {UiText::No, true, "no a;"}, {UiText::Ok, false, "yes a;"}};
    for (const auto& [button, confirmation, expected] : cases) {
        answers.clear();
        Ask("a", confirmation);
        EXPECT_NE(static_cast<bool>(device.FindText(device.Text(UiText::Ok))), confirmation);
        device.TapText(device.Text(button));
        device.TapText(device.Text(button));
        device.WaitUntilHidden(Screens::MESSAGE, 1);
        EXPECT_EQ(answers, expected);
    }
}

TEST_F(MessageTest, ClosingGivesNoAnswerAndAReplacedMessageGetsNone) {
    Ask("closed", true);
    device.Tap("close");
    Ask("backed out of", true);
    device.PressBack();
    shell.GetMessageScreen({}, "No source", false);
    device.TapText(device.Text(UiText::Ok));
    Ask("replaced", true);
    Ask("last", false);
    device.TapText(device.Text(UiText::Ok));
    EXPECT_EQ(answers, "yes last;");
}

TEST_F(MessageTest, AMessageOpenedWhileTheLastOneClosesStays) {
    Ask("a", false);
    device.Tap("close");
    Ask("b", false);
    world.Advance(2);
    EXPECT_TRUE(device.IsShown(Screens::MESSAGE));
    EXPECT_EQ(device.Find("Base").LocalScale(), ui::kOne);
}

TEST_F(PopupTest, TheBusyOverlayTakesAllTapsUntilHalfAMinuteAfterItsLastShow) {
    const ui::Widget button = device.Find("guestLogin");
    shell.GetBusyScreen(BusyType::LOADING, BusyLine::Connecting);
    world.Advance(29);
    shell.GetBusyScreen(BusyType::LOADING, BusyLine::Unchanged);
    world.Advance(29);
    EXPECT_TRUE(device.FindText(device.Text(UiText::Connecting)));
    EXPECT_FALSE(device.CanTap(button));
    world.Advance(2);
    EXPECT_TRUE(device.CanTap(button));
}

TEST_F(PopupTest, TheSpinnerIsOpaqueAfterThePulse) {
    shell.GetBusyScreen(BusyType::NONETWORK, BusyLine::NoNetwork);
    const ui::Widget icon = shell.RootOf(Screens::BUSY).FindShown("busyIcon");
    world.Advance(0.5);
    EXPECT_LT(icon.GetColor().a, 0.1F);
    shell.GetBusyScreen(BusyType::LOADING, BusyLine::Unchanged);
    EXPECT_TRUE(device.FindText(device.Text(UiText::PleaseWait)));
    EXPECT_EQ(icon.GetColor().a, 1);
}

TEST_F(PopupTest, TheOverlaySpeaksThePlayersLanguage) {
    std::map<std::string, std::string> shown;
    for (const char* language : {PlayerData::kEnglish, PlayerData::kArabic}) {
        device.Record().SetLanguage(language);
        shell.GetBusyScreen(BusyType::LOADING, BusyLine::TryingToReconnect);
        shown[language] = device.Text(UiText::TryingToReconnect);
        EXPECT_TRUE(device.FindText(shown[language])) << language;
    }
    EXPECT_EQ(shown[PlayerData::kEnglish], "Trying to reconnect...");
    EXPECT_NE(shown[PlayerData::kArabic], shown[PlayerData::kEnglish]);
}

TEST_F(PopupTest, AScreenAtRestGivesTheHostNothingToDraw) {
    const auto expectRest = [this] {
        world.Advance(1);
        const std::uint64_t revision = device.GetRuntime().SceneRevision();
        world.Advance(10);
        EXPECT_EQ(device.GetRuntime().SceneRevision(), revision) << device.Describe();
    };
    expectRest();
    shell.GetMessageScreen({}, MessageText::Idle, false);
    expectRest();
}

}  // namespace
}  // namespace baloot
