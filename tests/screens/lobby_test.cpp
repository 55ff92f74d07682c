/*
 * Plays through the lobby on a simulated device: first login, daily gift, mode carousel, profile,
 * settings and language. Each test drives the app by taps and moves simulated time by hand, then
 * compares the shown texts with the player's record. Restarts show what has been kept, and
 * stopping the server or dropping the connection shows how a login recovers. Most tests begin with
 * SignIn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int kDay = 86'400;

class Lobby : public testing::Test {
protected:
    // Runs after each test, so a failure that the world has noted fails the test even if its own
    // checks pass.
    void TearDown() override { EXPECT_THAT(world.Failures(), IsEmpty()); }

    std::string TextOf(const char* widget) const { return device.Find(widget).Text(); }
    // The first child of the box holds either the claim text or the countdown.
    std::string GiftText() const { return device.Find("GiftBox").Child(0).Text(); }
    // Measured from the centre of the canvas, so a centred widget gives about 0.
    float XOf(const char* widget) const { return device.Find(widget).CanvasPosition().x; }

    void RestartToHome() {
        device.Restart();
        device.SignIn();
    }

    // Needs home in front and a gift that is due. The two seconds let the payment arrive before
    // the tap that closes the chest. A failed ASSERT leaves only this helper, and the test goes
    // on.
    void ClaimGift() {
        device.Tap("GiftBox");
        ASSERT_TRUE(device.IsShown(Screens::REWARD));
        world.Advance(2);
        device.Tap("Base");
    }

    // Closes the message again, so home is free for the next step.
    void ExpectGiftRefused() {
        device.Tap("GiftBox");
        EXPECT_FALSE(device.IsShown(Screens::REWARD));
        EXPECT_TRUE(device.IsShown(Screens::MESSAGE));
        device.TapText(device.Text(UiText::Ok));
        device.WaitUntilHidden(Screens::MESSAGE);
    }

    // Drags evenly across the centre, to the right for a positive distance, then gives the
    // carousel a second to settle.
    void Swipe(float distance) {
        device.Drag({-distance / 2, 0}, {distance / 2, 0});
        world.Advance(1);
    }

    sim::World world;
    // Refers into the world, so it must be declared after it.
    sim::Device& device = world.AddDevice();
};

TEST_F(Lobby, ANewcomerPicksALanguageAndStartsWith4000Coins) {
    device.WaitFor(Screens::LANGUAGE);
    // Arabic is ticked before the player has chosen anything.
    EXPECT_TRUE(device.Find("arabicTick"));
    EXPECT_FALSE(device.FindText("AS A GUEST"));

    device.Tap("englishBtn");
    EXPECT_TRUE(device.Find("englishTick"));
    EXPECT_FALSE(device.Find("arabicTick"));
    device.Tap("policyReadGO");
    EXPECT_THAT(device.OpenedLinks(), ElementsAre("http://server.test:80/privacy"));
    device.TapText("AS A GUEST");
    device.WaitFor(Screens::HOME);
    world.Advance(1);

    EXPECT_EQ(device.Describe(), "HomeScreen");
    EXPECT_EQ(TextOf("coins"), "4000");
    EXPECT_THAT(TextOf("playerName"), StartsWith("Guest_"));
    EXPECT_EQ(TextOf("level"), "1");
    EXPECT_EQ(TextOf("progress"), "0/2500");
    EXPECT_EQ(GiftText(), "CLAIM");
}

TEST_F(Lobby, WithTheServerDownTheLoginFailsAndCanBeTriedAgain) {
    world.GetNetwork().StopServer();
    device.Tap("guestLogin");
    device.WaitFor(Screens::MESSAGE);
    EXPECT_TRUE(device.FindText(device.Text(MessageText::LoginFailed)));
    EXPECT_FALSE(device.Find("busyIcon"));
    // A failed login must leave no trace in the record, or the app would take the player for a
    // guest who has an account.
    EXPECT_FALSE(device.Record().IsLoggedInAsGuest());

    world.GetNetwork().StartServer();
    device.TapText(device.Text(UiText::Ok));
    device.SignIn();
    EXPECT_EQ(TextOf("coins"), "4000");
}

TEST_F(Lobby, ALoginThatLosesTheServerBeforeItsTokenFailsToo) {
    // Slows the connection, which leaves time to look at the spinner and to stop the server
    // between login and token.
    device.Port().SetDelay(0.2);
    device.Tap("guestLogin");
    const ui::Widget button = device.Find("guestLogin");
    const ui::Widget spinner = device.Find("busyIcon");
    // The lower edge of the button lies above the upper edge of the spinner, so the two do not
    // overlap.
    EXPECT_GT(button.CanvasPosition().y - button.Size().y / 2,
              spinner.CanvasPosition().y + spinner.Size().y / 2);
    // The record says guest before the token has come; the server stops in just that gap.
    world.WaitUntil("the login", [this] { return device.Record().IsLoggedInAsGuest(); });
    world.GetNetwork().StopServer();
    device.WaitFor(Screens::MESSAGE);
    EXPECT_TRUE(device.FindText(device.Text(MessageText::LoginFailed)));

    world.GetNetwork().StartServer();
    device.TapText(device.Text(UiText::Ok));
    device.Tap("guestLogin");
    device.SignIn();
    world.Advance(2);
    EXPECT_EQ(TextOf("coins"), "4000");
}

// The language screen dismisses the overlay and the probe that brought it some seconds after it
// opens, which must not cut off a login that the player has begun again meanwhile.
TEST_F(Lobby, ALoginTriedAgainGetsHomeAlsoWhenItsConnectionDrops) {
    device.SignIn();
    const std::string account = device.Get<BackendManager>().BackendID;
    device.Kill();
    world.GetNetwork().StopServer();
    device.Start();
    // The first round logs in with the server still down and fails again; the second starts the
    // server before it taps, so that login can succeed.
    for (const bool serverUp : {false, true}) {
        device.WaitFor(Screens::MESSAGE);
        if (serverUp) world.GetNetwork().StartServer();
        device.TapText(device.Text(UiText::Ok));
        device.Tap("guestLogin");
    }
    world.WaitUntil("the token", [this] { return device.Get<BackendManager>().IsPlayerLoggedIn; });
    // Cuts the connection as soon as the token is there and keeps it away for five seconds, so the
    // login has to outlive the loss.
    device.Port().Drop();
    device.Port().SetOffline(true);
    world.Advance(5);
    device.Port().SetOffline(false);

    device.WaitFor(Screens::HOME);
    // The player must return to the old account and not be given a new guest.
    EXPECT_EQ(device.Get<BackendManager>().BackendID, account);
    EXPECT_EQ(TextOf("coins"), "4000");
}

TEST_F(Lobby, TheDailyGiftPaysOnceADay) {
    device.SignIn();
    const std::string account = device.Get<BackendManager>().BackendID;
    ClaimGift();
    EXPECT_EQ(TextOf("coins"), "4500");
    // The day counts from the claim, so the seconds spent in ClaimGift are already gone.
    EXPECT_EQ(GiftText(), "23:59:57");
    ExpectGiftRefused();

    // Leaves an hour less the few seconds since the claim. The seconds are not compared below, as
    // they depend on how long the restart took.
    world.SkipDate(kDay - 3'600);
    RestartToHome();
    EXPECT_EQ(device.Get<BackendManager>().BackendID, account);
    EXPECT_EQ(TextOf("coins"), "4500");
    EXPECT_THAT(GiftText(), StartsWith("00:59:"));
    ExpectGiftRefused();

    // The two skips add up to a whole day, so the gift is due when home is built anew.
    world.SkipDate(3'600);
    RestartToHome();
    ClaimGift();
    EXPECT_EQ(TextOf("coins"), "5000");
}

TEST_F(Lobby, TheCountdownKeepsTimeAndDoesNotOpenTheGift) {
    device.SignIn();
    device.Tap("GiftBox");
    device.PressBack();
    world.Advance(100.5);
    // Of 86,400 seconds 100.5 are gone, not counting the taps; the 86,299.5 left show as 23:58:19.
    EXPECT_EQ(GiftText(), "23:58:19");

    // With the 100.5 seconds above, at most 9.5 are left, and the 15 seconds below run past the
    // end.
    world.SkipDate(kDay - 110);
    RestartToHome();
    world.Advance(15);
    EXPECT_EQ(GiftText(), "00:00:00");
    // A countdown that ends while home is open does not make the gift claimable; in the test above
    // it is claimed after a restart.
    ExpectGiftRefused();
}

TEST_F(Lobby, AChestThatIsTappedAwayStillPaysAndLeavesTheStack) {
    device.SignIn();
    device.Tap("GiftBox");
    device.Tap("Base");
    EXPECT_EQ(device.Describe(), "HomeScreen");
    EXPECT_EQ(device.Shell().CurrentScreen(), Screens::HOME);
    // Closing the chest early neither pays at once nor cancels the payment, which follows within
    // two seconds.
    EXPECT_EQ(TextOf("coins"), "4000");
    world.Advance(2);
    EXPECT_EQ(TextOf("coins"), "4500");
}

TEST_F(Lobby, OverlappingRewardsAreBothPaidAndTheAmountStillFliesOut) {
    device.SignIn();
    device.Shell().GetDailyBonusScreen(750);
    // Short enough that the first reward is still under way when the second opens.
    world.Advance(0.1);
    device.Shell().GetDailyBonusScreen(1'000);
    world.Advance(2);
    // The starting 4000 plus 750 and 1000. The label below shows only the later amount, though
    // both are paid.
    EXPECT_EQ(device.Record().GetBalance(), 5'750);
    EXPECT_EQ(TextOf("amount"), "1000");
    EXPECT_GT(device.Find("amount").LocalPosition().y, 0);
}

TEST_F(Lobby, TheCarouselAlwaysComesToRestOnAMode) {
    device.SignIn();
    // The swipes build on each other: 100 is enough to change the mode, and a swipe beyond either
    // end stays on the mode there.
    const std::pair<float, const char*> swipes[] = {
        {-900, "classicBtnGO"}, {-100, "classicBtnGO"}, {100, "offlineBtnGO"},
        {900, "offlineBtnGO"},  {-100, "classicBtnGO"},
    };
    for (const auto& [distance, centred] : swipes) {
        Swipe(distance);
        EXPECT_NEAR(XOf(centred), 0, 10) << "after a swipe of " << distance;
    }
    // One notch of the wheel moves by one mode too, here back from classic.
    device.GetCanvas().TurnWheel(ui::kZero, 1);
    world.Advance(1);
    EXPECT_NEAR(XOf("offlineBtnGO"), 0, 10);
    EXPECT_EQ(device.Describe(), "HomeScreen");

    Swipe(-100);
    device.Tap("classicBtnGO");
    EXPECT_TRUE(device.IsShown(Screens::BET));
    EXPECT_EQ(device.Shell().gameMode, GameMode::CLASSIC);
    EXPECT_EQ(device.Shell().maxPlayers, 4);
}

TEST_F(Lobby, TrainingForgetsTheOldRoomAndHomeStaysCurrentBehindTheTable) {
    device.SignIn();
    // A room left from an earlier match, which training must clear.
    device.Record().SetRoomId("old room");
    device.Tap("offlineBtnGO");
    device.WaitFor(Screens::GAME);
    EXPECT_FALSE(device.IsShown(Screens::HOME));
    EXPECT_EQ(device.Record().GetRoomId(), std::nullopt);

    // These points are booked while home is hidden, so home has to read them when it is opened
    // again.
    device.Get<XPoints>().FinalXPPoints(true);
    device.Shell().GetHomeScreen(true, false);
    EXPECT_EQ(TextOf("progress"), "50/2500");
}

TEST_F(Lobby, AnInterruptedEntranceLeavesEverythingInItsPlace) {
    device.SignIn();
    const ui::Vec2 place = device.Find("settings").CanvasPosition();
    // Home is reopened every 0.14 seconds, before its entrance has finished. An entrance that took
    // the widgets' momentary places as their goal would shift them a little each time.
    for (int opening = 0; opening < 3; ++opening) {
        device.Shell().GoToScreen(Screens::HOME);
        world.Advance(0.14);
    }
    world.Advance(1);
    EXPECT_EQ(device.Find("settings").CanvasPosition(), place);
    EXPECT_EQ(device.Find("GiftBox").LocalScale(), ui::kOne);
}

TEST_F(Lobby, TheBoosterIsOnOnlyWhileItLasts) {
    device.SignIn();
    // Starts the booster now and lets it last an hour, so a restart at once finds it on and one
    // after 3,600 seconds finds it off.
    device.Record().SetXPBoosterUnlockTime(world.GetClock().Now());
    device.Record().SetXPDuration(3'600);
    world.Step();
    RestartToHome();
    EXPECT_TRUE(device.Get<XPoints>().boostXP);

    world.SkipDate(3'600);
    RestartToHome();
    EXPECT_FALSE(device.Get<XPoints>().boostXP);
}

TEST_F(Lobby, TheProfileFollowsTheRecord) {
    device.SignIn();
    device.Record().SetMatches(9);
    device.Tap("profile");
    world.Advance(1);
    EXPECT_EQ(TextOf("matchesValueTxt"), "9");
    EXPECT_THAT(TextOf("lastSeenValueTxt"), StartsWith("2026-01-0"));
    device.Tap("close");
    device.WaitUntilHidden(Screens::PROFILE);

    // Changed after the profile was first opened, so the second opening must read the record
    // afresh.
    device.Record().SetXP(3'000);
    device.Record().SetWins(4);
    device.Record().SetEarnings(1'500);
    device.Record().SetBalance(120);
    device.Tap("profile");
    const std::pair<const char*, const char*> expected[] = {
        {"xpValueTxt", "3000"},     {"winsValueTxt", "4"}, {"earningsValueTxt", "1500"},
        {"balanceValueTxt", "120"}, {"level", "2"},        {"progress", "3000/6000"},
    };
    // Home has a level and a progress text as well, so the search is limited to the profile.
    const ui::Widget profile = device.Shell().RootOf(Screens::PROFILE);
    for (const auto& [widget, text] : expected) EXPECT_EQ(profile.FindShown(widget).Text(), text);
    // 3000 of 6000 points fill half the bar. Points are not reset at a new level: 3000 is past the
    // 2500 of level 1, hence level 2.
    EXPECT_FLOAT_EQ(profile.FindShown("progressFillMask").Fill(), 0.5F);
}

TEST_F(Lobby, SettingsTakeEffectAtOnceAndOutlastARestart) {
    device.SignIn();
    device.Tap("settings");
    // Sound and vibration go off first, and English is chosen before the rules are opened, whose
    // title is then expected in English.
    for (const char* button :
         {"soundCB", "vibrationCB", "langEngBtn", "policyBtn", "rulesBtn", "rateUs"}) {
        device.Tap(button);
    }
    EXPECT_TRUE(device.FindText("Game Rules"));
    EXPECT_THAT(device.OpenedLinks(),
                ElementsAre("http://server.test:80/privacy", "http://server.test:80/rules",
                            "market://details?id=org.baloot.game"));
    device.Tap("close");
    device.WaitUntilHidden(Screens::SETTINGS);
    ClaimGift();
    // The chest would be heard here if the sound switch took effect only after a restart.
    EXPECT_THAT(device.Hardware().played, IsEmpty());

    RestartToHome();
    device.Tap("settings");
    // No tick at all means that both switches stayed off.
    EXPECT_FALSE(device.Find("tick"));
    EXPECT_FALSE(device.Record().GetMusicStatus());
    EXPECT_EQ(device.Find("langEngBtn").GetSprite(),
              device.Get<SkinManager>().FLAGS[Flag::EnglishSelected]);
}

TEST_F(Lobby, APageThatNoBrowserCouldOpenIsToldOfOverTheSettings) {
    device.SetCanOpenLinks(false);
    device.SignIn();
    device.Tap("settings");
    for (const char* link : {"policyBtn", "rulesBtn"}) {
        device.Tap(link);
        EXPECT_TRUE(device.FindText(device.Text(MessageText::PageNotOpened))) << link;
        device.TapText(device.Text(UiText::Ok));
        device.WaitUntilHidden(Screens::MESSAGE);
        // Only the message may close; the settings beneath it must stay.
        EXPECT_TRUE(device.IsShown(Screens::SETTINGS)) << link;
    }
    // The device lists the links it was asked to open, also those that failed.
    EXPECT_EQ(device.OpenedLinks().size(), 2);
}

TEST_F(Lobby, TextsFollowASwitchOfLanguage) {
    device.SignIn();
    // Holds the text in both languages, so the same prize can be looked for before and after the
    // switch.
    const TextPair prize = device.Get<SkinManager>().Texts(UiText::Coins).Filled("16500");
    const auto openPrizes = [this] {
        device.Tap("luckyCards");
        device.Tap("INFO_ICON");
        world.Advance(1);
    };
    openPrizes();
    EXPECT_TRUE(device.FindText(prize.arabic));

    // One step back for the prize list and one for the cards, which leaves home in front.
    device.PressBack();
    device.PressBack();
    device.Tap("settings");
    device.Tap("langEngBtn");
    device.PressBack();
    EXPECT_EQ(GiftText(), "CLAIM");
    openPrizes();
    EXPECT_TRUE(device.FindText(prize.english));
    EXPECT_FALSE(device.FindText(prize.arabic));
}

TEST_F(Lobby, ATapAtTheEdgeOfABouncingPageStaysOnThePage) {
    device.SignIn();
    world.Advance(1);
    const ui::Vec2 half = device.GetCanvas().Size() / 2.0F;
    // One unit inside the canvas on three sides, where a page that bounces in could leave home
    // uncovered.
    const ui::Vec2 edges[] = {{-half.x + 1, 0}, {half.x - 1, 0}, {0, -half.y + 1}};
    const ui::Widget home = device.Shell().RootOf(Screens::HOME);
    for (const char* page : {"leaderboard", "luckyCards"}) {
        device.Tap(page);
        // Looks at every frame of the first half second, as a gap may last for a single one.
        for (float shown = 0; shown < 0.5F; shown += world.Options().frameTime) {
            for (const ui::Vec2 edge : edges) {
                const ui::Widget button = device.GetCanvas().ButtonAt(edge);
                // Pages may use the same names as home, so the widget itself is compared and not
                // just its name. No button at the edge is fine too.
                EXPECT_FALSE(button && home.FindShown(button.Name()) == button)
                    << page << " lets " << button.Name() << " be tapped after " << shown << " s";
            }
            world.Step();
        }
        device.PressBack();
        world.Advance(1);
    }
}

}  // namespace
}  // namespace baloot
