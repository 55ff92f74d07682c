#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/screen.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

using enum Screens;
using testing::ElementsAre;

// Takes the place of a real screen and notes what the shell tells it.
class PlainScreen final : public Screen {
public:
    PlainScreen(engine::SceneObject& object, Screens id, std::string name,
                std::vector<std::string>& heard)
        : Screen(object, id), name(std::move(name)), heard(heard) {}

private:
    void Build() override { CreateRoot(Skin().PIXEL_WHITE, name); }

    void ScreenInAnimation(bool animation) override {
        heard.push_back(name + " in");
        Screen::ScreenInAnimation(animation);
        PopIn(Root());
    }

    void ScreenOutAnimation(bool animation) override {
        heard.push_back(name + (animation ? " out" : " cut"));
        Screen::ScreenOutAnimation(animation);
    }

    std::string name;
    std::vector<std::string>& heard;
};

struct NavigationTest : testing::Test {
    NavigationTest() {
        world.Step();
        const std::pair<Screens, const char*> plain[] = {
            {HOME, "home"}, {FRIENDS, "friends"}, {SETTINGS, "settings"},
            {BET, "bet"},   {SCORE, "score"},     {MATCHMAKER, "waiting"}};
        for (const auto& [id, name] : plain) shell.Object().Add<PlainScreen>(id, name, heard);
        shell.GetHomeScreen(false, false);
        world.Advance(1);
        heard.clear();
    }

    std::vector<std::string> heard;
    sim::World world;
    sim::Device& device = world.AddDevice();
    UIManager& shell = device.Shell();
};

TEST_F(NavigationTest, ScreensAreDrawnByTheirValueWhateverTheOrderOfOpening) {
    shell.GetBusyScreen(BusyType::LOADING, BusyLine::Unchanged);
    shell.Open(SCORE);
    shell.GetMessageScreen({}, "Hello", false);
    shell.Open(FRIENDS);
    shell.Open(BET);
    EXPECT_EQ(device.Describe(), "home, bet, friends, score, MessageScreen, BusyScreen");
    EXPECT_EQ(shell.CurrentScreen(), BET);
}

TEST_F(NavigationTest, GoingToAScreenInTheStackRemovesThoseAboveIt) {
    for (const Screens screen : {FRIENDS, SETTINGS, BET}) shell.Open(screen);
    heard.clear();
    shell.Open(FRIENDS);
    EXPECT_THAT(heard, ElementsAre("friends in", "settings cut", "bet cut"));
    world.Advance(1);
    EXPECT_EQ(device.Describe(), "home, friends");
}

TEST_F(NavigationTest, DismissingTakesOneScreenOutOfTheStack) {
    for (const Screens screen : {FRIENDS, SCORE, SETTINGS}) shell.Open(screen);
    heard.clear();
    shell.DismissScreen(SETTINGS, true, /*confirm=*/true);
    shell.DismissScreen(SCORE, true, false);
    shell.DismissScreen(BET, true, false);
    shell.DismissScreen(FRIENDS, false, false);
    shell.DismissScreen(FRIENDS, false, false);
    EXPECT_THAT(heard, ElementsAre("friends cut"));

    device.PressBack();
    device.PressBack();
    EXPECT_THAT(heard, ElementsAre("friends cut", "settings out", "score out"));
    EXPECT_EQ(shell.CurrentScreen(), HOME);
}

TEST_F(NavigationTest, TheLastWordOfAFrameDecidesWhetherAScreenShows) {
    shell.Open(FRIENDS);
    device.PressBack();
    shell.Open(FRIENDS);
    shell.Open(SETTINGS);
    shell.HideScreen(SETTINGS);
    world.Advance(1);
    EXPECT_EQ(device.Describe(), "home, friends");
}

TEST_F(NavigationTest, TheBackKeyDoesNotLeaveMatchMaking) {
    shell.Open(MATCHMAKER);
    device.PressBack();
    world.Advance(1);
    EXPECT_EQ(shell.CurrentScreen(), MATCHMAKER);
}

TEST_F(NavigationTest, HomeResetsTheRoomOnlyWhenItWasNotShowing) {
    int resets = 0;
    const auto counting = shell.onResetRoomPropertiesListener.Subscribe([&resets] { ++resets; });
    shell.GetHomeScreen(true, true);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(device.IsShown(BUSY));

    shell.HideScreen(HOME);
    shell.GetHomeScreen(true, true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(device.Describe(), "home, BusyScreen");
}

TEST(QuitTest, TheBackKeyOnTheLanguageScreenAndAtHomeAsksBeforeQuitting) {
    for (const Screens screen : {LANGUAGE, HOME}) {
        sim::World world;
        sim::Device& device = world.AddDevice();
        if (screen == HOME) device.SignIn();
        device.WaitFor(screen);

        device.PressBack();
        EXPECT_TRUE(device.FindText(device.Text(MessageText::Quit)));
        device.TapText(device.Text(UiText::No));
        device.WaitUntilHidden(MESSAGE);
        EXPECT_TRUE(device.IsShown(screen));

        device.PressBack();
        device.TapText(device.Text(UiText::Yes));
        EXPECT_FALSE(device.IsRunning());
    }
}

}  // namespace
}  // namespace baloot
