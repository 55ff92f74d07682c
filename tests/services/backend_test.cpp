/*
 * Runs simulated devices against the backend and social services and checks which copy of a
 * player's record wins after restarts, lost files and broken connections, and how social sign-in
 * and gift requests behave. The fixture signs the device in first; a test then changes the record,
 * usually restarts to the home screen, and reads the screen, the record or the backend's
 * statistics. Answers take simulated time, so the world must advance before a result is read.
 * After each test the world must have no failures to report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/foundations/constants.h"
#include "platform/backend/backend_client.h"
#include "platform/preferences/preference_store.h"
#include "platform/social/social_client.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace baloot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Pair;

// Signs in under a name, or cancels without one, and sends every request to all friends.
class ReadyAnswers final : public platform::SocialDialogs {
public:
    void AskDisplayName(std::function<void(std::optional<std::string>)> answer) override {
        answer(name);
    }

    void PickRecipients(const platform::RequestDraft& /*draft*/,
                        const std::vector<platform::Person>& friends,
                        std::function<void(std::vector<std::string>)> answer) override {
        std::vector<std::string> ids;
        for (const platform::Person& person : friends) ids.push_back(person.id);
        answer(ids);
    }

    std::optional<std::string> name;
};

class Backend : public testing::Test {
protected:
    void SetUp() override { device.SignIn(); }
    void TearDown() override { EXPECT_THAT(world.Failures(), IsEmpty()); }

    // Ask again after a restart: a manager fetched earlier belongs to the app that was killed.
    static BackendManager& ManagerOf(const sim::Device& player) {
        return player.Get<BackendManager>();
    }

    void RestartToHome() {
        device.Restart();
        device.SignIn();
    }

    // Asks the backend for the statistics and collects them through a listener. Without an answer
    // within the second, the map comes back empty.
    std::map<std::string, int> StoredStatistics() {
        std::map<std::string, int> stored;
        BackendManager& manager = ManagerOf(device);
        // Declared after the map, which the lambda captures by reference, so that the subscription
        // is destroyed before it.
        const auto listening = manager.onPlayerStatiticsListener.Subscribe(
            [&stored](const std::string&, const std::vector<protocol::Statistic>& statistics) {
                for (const auto& [name, value] : statistics) stored[name] = value;
            });
        manager.GetPlayerStatistics(manager.BackendID);
        world.Advance(1);
        return stored;
    }

    void BuildRecord() {
        PlayerData& record = device.Record();
        record.SetXP(3'000);
        record.SetMatches(7);
        record.SetWins(3);
        record.SetEarnings(1'500);
        record.SetBalance(5'200);
        // Gives the changes time to reach the backend. Tests that then erase the preferences or go
        // offline rely on its having this record.
        world.Advance(1);
    }

    // Expects a player not yet signed in socially, for whom SocialInvite leads to the sign-in. No
    // name means that the dialog is cancelled. The dialogs must be set first, because the sign-in
    // asks them for the name.
    void SignInSocially(sim::Device& player, std::optional<std::string> name) {
        answers.name = std::move(name);
        player.GetRuntime().Use<platform::SocialClient>().SetDialogs(&answers);
        ManagerOf(player).SocialInvite();
        world.Advance(2);
    }

    // Stands before the world, so that it is destroyed after the clients that were given its
    // address.
    ReadyAnswers answers;
    sim::World world;
    sim::Device& device = world.AddDevice();
};

TEST_F(Backend, TitleDataFallsBackForBadNumbersAndSkipsAbsentKeys) {
    auto& constants = device.GetRuntime().Shared<Constants>();
    const std::string email = constants.supportEmail;
    // Neither the fallback nor the sent value, so the 10 expected below proves that bad text
    // brings the fallback and does not just leave the old number.
    constants.localWaitTimeLimit = 99;
    device.Record().LoadTitleData({{"initialVirtualCurrency", "77"},
                                   {"dailyRewardInterval", " +3600 "},
                                   {"localWaitTimeLimit", "abc"},
                                   {"serverWaitTimeLimit", "25"}});
    // Another starting amount does not touch the balance of a player who already has one.
    EXPECT_EQ(device.Record().GetBalance(), 4'000);
    EXPECT_EQ(device.Record().GetRewardInterval(), 3'600);
    EXPECT_EQ(constants.localWaitTimeLimit, 10);
    EXPECT_EQ(constants.serverWaitTimeLimit, 25);
    EXPECT_EQ(constants.supportEmail, email);
}

TEST_F(Backend, ADeviceThatLostItsPreferencesGetsItsRecordBack) {
    BuildRecord();
    device.Kill();
    // Erased while the app is dead, so that it cannot write the file again. What the next run
    // shows must come from the backend.
    device.Files().files.erase(platform::PreferenceStore::kFile);
    RestartToHome();

    EXPECT_EQ(device.Find("coins").Text(), "5200");
    EXPECT_EQ(device.Find("progress").Text(), "3000/6000");
    EXPECT_EQ(device.Record().GetWins(), 3);
    EXPECT_EQ(device.Record().GetMatches(), 7);
    EXPECT_EQ(device.Record().GetEarnings(), 1'500);
}

TEST_F(Backend, ARestoreThatIsCutShortAtAnyPointLosesNothing) {
    // The delay spreads the login's messages over several frames, so that the cuts below can fall
    // between them.
    device.Port().SetDelay(0.05);
    BuildRecord();
    // Cuts the login after 1 to 49 frames, each time once by losing the connection and once by
    // killing the app. The record is built only once, so the rounds share the backend's copy: if
    // an empty device ever overwrote it, the balance would no longer be 5200.
    for (int frames = 1; frames < 50; ++frames) {
        for (const bool killed : {false, true}) {
            device.Kill();
            device.Files().files.erase(platform::PreferenceStore::kFile);
            device.Start();
            device.Tap("guestLogin");
            world.Advance(frames * world.Options().frameTime);
            if (killed) {
                device.Restart();
            } else {
                device.Port().Drop();
            }
            world.Advance(8);
            // A login that failed outright is tried again.
            if (!ManagerOf(device).IsPlayerLoggedIn) RestartToHome();

            ASSERT_EQ(device.Record().GetBalance(), 5'200)
                << frames << " frames, killed " << killed;
            ASSERT_EQ(device.Record().GetXP(), 3'000);
        }
    }
}

TEST_F(Backend, OnlyPersistentStatisticsReplaceTheDevicesAndEarningsAlwaysDo) {
    for (const bool persistent : {false, true}) {
        BuildRecord();
        // Goes past PlayerData, so the device still holds 5200 and 1500 while the backend has 9000
        // and 8000. With PERSISTENT at 0 the device keeps its balance, with 1 it takes 9000; the
        // earnings become 8000 in both cases.
        device.GetRuntime().Use<platform::BackendClient>().StoreStatistics(
            {{"BALANCE", 9'000}, {"EARNINGS", 8'000}, {"PERSISTENT", persistent ? 1 : 0}});
        world.Advance(1);
        RestartToHome();

        EXPECT_EQ(device.Record().GetBalance(), persistent ? 9'000 : 5'200);
        EXPECT_EQ(device.Record().GetEarnings(), 8'000);
        // The login must not have sent the device's old 1500 up either.
        EXPECT_THAT(StoredStatistics(), IsSupersetOf({Pair("EARNINGS", 8'000)}));
    }
}

TEST_F(Backend, AChangeThatTheBackendNeverReceivedOutlastsTheNextLogin) {
    BuildRecord();
    // With this at 1 the backend's balance would normally replace the device's at login, as the
    // test above shows. Here the unsent change has to win all the same.
    ASSERT_EQ(StoredStatistics()["PERSISTENT"], 1);
    device.Port().SetOffline(true);
    device.Record().SetEarnings(2'000);
    device.Record().SetBalance(5'700);
    // One frame offline lets the device keep the change, while the backend still has 5200.
    world.Step();
    device.Port().SetOffline(false);
    RestartToHome();

    EXPECT_EQ(device.Record().GetBalance(), 5'700);
    EXPECT_THAT(StoredStatistics(),
                IsSupersetOf({Pair("BALANCE", 5'700), Pair("EARNINGS", 2'000)}));
}

TEST_F(Backend, ALongNameIsCutBetweenCharactersForOtherPlayers) {
    BackendManager& manager = ManagerOf(device);
    std::string shown;
    // These letters take two bytes each in UTF-8, so the part to be shown is 25 letters or 50
    // bytes. The three added below must be dropped whole, leaving no half character.
    for (int letters = 0; letters < 25; ++letters) shown += "ب";
    manager.UserName = shown + "لوت";
    manager.GetPlayerProfile(manager.BackendID);
    world.Advance(1);

    std::vector<std::string> heard;
    const auto listening = manager.onLeaderboardDataListener.Subscribe(
        [&heard](const std::string& statistic,
                 const std::vector<protocol::LeaderboardEntry>& list) {
            heard = {statistic, list.at(0).profile.displayName};
        });
    manager.GetLeaderboard("BALANCE", 50);
    world.Advance(1);
    EXPECT_THAT(heard, ElementsAre("BALANCE", shown));
}

TEST_F(Backend, AGuestWhoSignsInSociallyKeepsTheRecordUnderTheNewName) {
    BuildRecord();
    SignInSocially(device, "Layla");
    // The first pass looks at the running app, the second at one that was restarted and signed in
    // again.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(device.Record().IsLoggedInAsSocial());
        EXPECT_EQ(device.Describe(), "HomeScreen");
        EXPECT_EQ(device.Find("playerName").Text(), "Layla");
        EXPECT_EQ(device.Record().GetBalance(), 5'200);
        EXPECT_EQ(device.Record().GetXP(), 3'000);
        RestartToHome();
    }
}

TEST_F(Backend, ACancelledSocialSignInIsAFailedLoginFromWhichAGuestGetsHome) {
    SignInSocially(device, std::nullopt);
    EXPECT_TRUE(device.FindText(device.Text(MessageText::SocialLoginFailed)));
    device.TapText(device.Text(UiText::Ok));
    device.Tap("guestLogin");
    device.SignIn();
    EXPECT_EQ(device.Describe(), "HomeScreen");
}

TEST_F(Backend, HomeKeepsOneGiftCardOfEachFriendAndADeletedOneStaysGone) {
    sim::Device& sender = world.AddDevice();
    sender.SignIn();
    SignInSocially(device, "Layla");
    SignInSocially(sender, "Omar");
    // Three gifts from one friend must end up as a single card.
    for (int gift = 0; gift < 3; ++gift) {
        ManagerOf(sender).SendAppRequest(kGiftCardData, "A gift");
        world.Advance(1);
    }
    // The sender is already signed in by now. Whatever this call sends must not add to the list,
    // whose size is checked below.
    ManagerOf(sender).SocialInvite();
    world.Advance(1);

    RestartToHome();
    BackendManager& manager = ManagerOf(device);
    ASSERT_EQ(manager.socialRequestsList.size(), 1);
    EXPECT_EQ(Utilities::GetInnerValue(manager.socialRequestsList[0], {"from", "name"}), "Omar");

    manager.RecievedSocialRequests();
    manager.DeleteAppRequest(manager.socialRequestsList);
    world.Advance(1);
    EXPECT_THAT(manager.socialRequestsList, IsEmpty());
    // Signing in fetches the requests anew, so a card that was removed from the local list alone
    // would come back here.
    RestartToHome();
    EXPECT_THAT(ManagerOf(device).socialRequestsList, IsEmpty());
}

TEST_F(Backend, TheSocialLogoutEndsOnTheLanguageScreen) {
    SignInSocially(device, "Layla");
    device.Tap("settings");
    ManagerOf(device).Run(ManagerOf(device).SocialLogout());
    world.Advance(1);
    EXPECT_EQ(device.Describe(), "LanguageScreen");
    EXPECT_FALSE(device.GetRuntime().Use<platform::SocialClient>().IsSignedIn());
}

}  // namespace
}  // namespace baloot
