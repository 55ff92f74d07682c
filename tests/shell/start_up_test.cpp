/*
 * Plays the shell's start on simulated devices and checks the screens that come up and what
 * survives a kill or a damaged file. The fixture gives each test a fresh world with one device in
 * it. A test first sets that device's stored record or its port, then lets the world run, and
 * reads the result from the screen description or the record. The last tests turn to what the
 * shell and the account keep from one start to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/splash_screen.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

struct StartUpTest : testing::Test {
    // A returning guest whose login gets no answer.
    void StartConnecting() {
        // Both settings come before the step, so the first frame already finds a guest to log in
        // and a port that is slow to answer.
        device.Record().SetLogInAccount(PlayerData::kGuestLogin);
        device.Port().SetDelay(60);
        world.Step();
    }

    void ReportProbe(bool reachable) {
        device.Get<Utilities>().networkConnectionStatusListener.Raise(reachable);
    }

    sim::World world;
    // Initialised from the world, so it has to stay declared after it.
    sim::Device& device = world.AddDevice();
};

TEST_F(StartUpTest, AnUnknownLoginKindIsAFirstRun) {
    device.Record().SetLogInAccount("somebody");
    world.Step();
    EXPECT_EQ(device.Describe(), "LanguageScreen");
    EXPECT_TRUE(device.Hardware().keptAwake);
}

TEST_F(StartUpTest, TheOverlayFollowsTheProbeWhileTheSplashShows) {
    StartConnecting();
    EXPECT_EQ(device.Describe(), "SplashScreen, BusyScreen");
    EXPECT_TRUE(device.FindText(device.Text(UiText::Connecting)));
    // No step follows a report, so the overlay has to change its text within the raise itself.
    ReportProbe(false);
    EXPECT_TRUE(device.FindText(device.Text(UiText::NoNetwork)));
    ReportProbe(true);
    EXPECT_TRUE(device.FindText(device.Text(UiText::PleaseWait)));
}

TEST_F(StartUpTest, AStartReadsAheadEveryPictureOfItsFirstFrame) {
    StartConnecting();
    ui::DrawList frame;
    device.GetCanvas().BuildDrawList(frame);
    const std::vector<ui::Sprite> readAhead = FirstScreenPictures(sim::GameCatalogue());
    for (const ui::DrawItem& item : frame.items) {
        if (!item.sprite) continue;
        EXPECT_THAT(readAhead, testing::Contains(item.sprite)) << item.sprite.Path();
    }
}

TEST_F(StartUpTest, TheLoginTimeOutFallsBackOnTheLanguageScreen) {
    StartConnecting();
    auto& splash = device.Get<SplashScreen>();
    // Runs the time-out with 1 second, which the 1.1 seconds below outlast while the login,
    // delayed by 60, is still unanswered.
    splash.Run(splash.AutoLogInTimeOut(1));
    world.Advance(1.1);
    EXPECT_EQ(device.Describe(), "LanguageScreen");
}

TEST_F(StartUpTest, KillingTheAppInAnyFrameOfTheFirstSignInLosesNothing) {
    constexpr int kFramesOfASignIn = 20;
    for (int frames = 0; frames < kFramesOfASignIn; ++frames) {
        // A new device for each round, so that nothing stored in one round helps the next. The
        // rounds cut the sign-in off after 0, 1 and so on up to 19 frames.
        sim::Device& newcomer = world.AddDevice();
        newcomer.Tap("guestLogin");
        for (int frame = 0; frame < frames; ++frame) world.Step();
        newcomer.Restart();
        newcomer.SignIn();
        EXPECT_EQ(newcomer.Record().GetBalance(), 4000) << "killed after " << frames << " frames";
        newcomer.Kill();
    }
}

TEST_F(StartUpTest, ADamagedRecordIsRestoredFromTheAccount) {
    device.SignIn();
    device.Record().SetBalance(1234);
    world.Advance(1);
    device.Kill();
    // Cuts the stored file down to 40 bytes while the app is dead. The balance has to reach the
    // account in the second before the kill, because the file can no longer supply it.
    device.Files().files.at(platform::PreferenceStore::kFile).resize(40);

    device.Start();
    device.SignIn();
    EXPECT_EQ(device.Record().GetBalance(), 1234);
}

TEST_F(StartUpTest, OnlyModesThatCanBeResumedAreStored) {
    UIManager& shell = device.Shell();
    shell.SetGameMode(GameMode::CHALLENGE);
    shell.SetGameMode(GameMode::TUTORIAL);
    // Neither of the last two modes may replace the stored one, so restoring goes back past both
    // to CHALLENGE.
    shell.SetGameMode(GameMode::FALLBACK);
    shell.RestoreGameMode();
    EXPECT_EQ(shell.gameMode, GameMode::CHALLENGE);

    shell.SetPlayMode(2);
    // The 0 takes effect in the shell, but the record keeps the two-player mode stored by the call
    // before.
    shell.SetPlayMode(0);
    EXPECT_EQ(shell.maxPlayers, 0);
    EXPECT_EQ(device.Record().GetPlayMode(), PlayMode::TWOPLAYER);
}

}  // namespace
}  // namespace baloot
