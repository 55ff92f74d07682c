#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/arabic.h"
#include "protocol/envelope.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/social_steps.h"
#include "sim/tapping_player.h"
#include "sim/world.h"

namespace baloot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kStake = 300;
constexpr int kStartingCoins = 4'000;

std::vector<std::string> PeopleAtTable(const sim::Device& device) {
    std::vector<std::string> names;
    for (const auto& seat : device.Shell().players) {
        if (!seat->IsBot()) names.push_back(seat->Name());
    }
    return names;
}

class Friends : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(world.Failures(), IsEmpty()); }

    void Challenge() {
        host.Tap("friends");
        sim::TapChallenge(host, "Omar");
        world.Advance(1);
    }

    void OpenInvitations() {
        host.Tap("privateRoom");
        host.Tap("startGO");
    }

    void ExpectBothAtOneTable() {
        host.WaitFor(Screens::GAME);
        guest.WaitFor(Screens::GAME);
        EXPECT_THAT(PeopleAtTable(host), ElementsAre("Layla", "Omar"));
        EXPECT_THAT(PeopleAtTable(guest), ElementsAre("Omar", "Layla"));
    }

    void PlayToTheResult() {
        sim::TappingPlayer players[] = {{host, 1}, {guest, 2}};
        const auto play = [&] {
            for (sim::TappingPlayer& player : players) player.Step();
            return host.IsShown(Screens::GAMEOVER) && guest.IsShown(Screens::GAMEOVER);
        };
        world.WaitUntil("the result", play, 7'200);
    }

    bool CanAccept() const { return guest.CanTap(guest.Find("acceptBtn")); }
    bool SeesBanner() const { return guest.CanTap(guest.Find("ignoreBtn")); }

    sim::World world{{.frameTime = 0.1F}};
    sim::Device& host = sim::AddFriend(world, "Layla");
    sim::Device& guest = sim::AddFriend(world, "Omar");
};

TEST_F(Friends, AChallengeIsPlayedToTheResultAndTheWinnerIsAskedToRate) {
    Challenge();
    guest.Tap("acceptBtn");
    ExpectBothAtOneTable();
    PlayToTheResult();
    host.WaitFor(Screens::HOME);
    guest.WaitFor(Screens::HOME);
    world.Advance(1);

    // Two people sit side by side, so exactly one of them has won.
    ASSERT_EQ(host.Record().GetWins() + guest.Record().GetWins(), 1);
    for (const sim::Device* device : {&host, &guest}) {
        const bool won = device->Record().GetWins() == 1;
        EXPECT_EQ(device->Record().GetBalance(), kStartingCoins - kStake + (won ? 500 : 0));
        EXPECT_EQ(device->Shell().CurrentScreen(), won ? Screens::RATE : Screens::HOME);
        EXPECT_FALSE(device->IsShown(Screens::FRIENDS));
    }

    sim::Device& winner = host.Record().GetWins() == 1 ? host : guest;
    winner.Tap("close");
    winner.Tap("offlineBtnGO");
    winner.Shell().GetHomeScreen(true, false);
    EXPECT_EQ(winner.Shell().CurrentScreen(), Screens::HOME);
}

TEST_F(Friends, AnUnansweredChallengeIsRefundedAndItsBannerLeaves) {
    Challenge();
    // The friend reads the challenge in the friend's own language.
    ASSERT_NE(guest.Text(UiText::ChallengeMessage), kChallengeMessage);
    EXPECT_TRUE(guest.FindText(guest.Text(UiText::ChallengeMessage)));
    EXPECT_EQ(host.Record().GetBalance(), kStartingCoins - kStake);
    world.Advance(13);
    EXPECT_TRUE(CanAccept());
    world.Advance(4);
    EXPECT_FALSE(SeesBanner());
    EXPECT_EQ(host.Describe(), "HomeScreen");
    EXPECT_EQ(host.Record().GetBalance(), kStartingCoins);
}

TEST_F(Friends, AChallengeNeedsTheStakeOnBothSides) {
    host.Record().SetBalance(kStake - 1);
    guest.Record().SetBalance(kStake - 1);
    EXPECT_FALSE(host.CanTap(host.Find("privateRoom")));
    host.Tap("friends");
    world.Advance(1);
    ASSERT_TRUE(host.FindText("Omar"));
    EXPECT_FALSE(host.CanTap(host.Find("challengeSocialFriends")));

    host.Tap("close");
    host.Record().SetBalance(kStake);
    Challenge();
    EXPECT_TRUE(SeesBanner());
    EXPECT_FALSE(CanAccept());
    guest.Tap("ignoreBtn");
    world.Advance(1);
    EXPECT_FALSE(SeesBanner());
}

TEST_F(Friends, AChallengeCannotBeAcceptedDuringMatchMakingOrAGame) {
    guest.Tap("privateRoom");
    Challenge();
    EXPECT_TRUE(SeesBanner());
    EXPECT_FALSE(CanAccept());

    guest.PressBack();
    world.Advance(1);
    EXPECT_TRUE(CanAccept());

    guest.Tap("offlineBtnGO");
    world.Advance(1);
    EXPECT_TRUE(SeesBanner());
    EXPECT_FALSE(CanAccept());
}

TEST_F(Friends, APrivateRoomWaitsForASlowHostAndASlowFriend) {
    host.Record().SetBalance(kStake);
    OpenInvitations();
    world.Advance(60);
    sim::TapChallenge(host, "Omar");
    world.Advance(14);
    guest.Tap("acceptBtn");
    world.Advance(1);
    const std::string twoPlayers = host.Get<SkinManager>().Text(MessageText::RoomPlayers, 2);
    EXPECT_TRUE(host.FindText(twoPlayers));

    // The host looks for somebody else, for longer than the friend's own countdown runs.
    host.Tap("startGO");
    world.Advance(130);
    EXPECT_TRUE(guest.IsShown(Screens::MATCHMAKER));
    ExpectBothAtOneTable();
    EXPECT_FALSE(host.IsShown(Screens::FRIENDS));
    EXPECT_EQ(host.Record().GetBalance(), 0);
    EXPECT_EQ(guest.Record().GetBalance(), kStartingCoins - kStake);

    PlayToTheResult();
    host.WaitFor(Screens::HOME);
    EXPECT_EQ(host.Record().GetMatches(), 1);
}

TEST(PrivateRoom, OnePlayerReadsAsOneInEitherLanguage) {
    const std::pair<const char*, std::string> expected[] = {
        {PlayerData::kEnglish, "1 player in the room!"},
        {PlayerData::kArabic, engine::ShapeArabic("لاعب واحد في الغرفة")},
    };
    for (const auto& [language, text] : expected) {
        sim::World world;
        sim::Device& host = world.AddDevice();
        host.Record().SetLanguage(language);
        sim::SignInAs(host, "Layla");
        host.Tap("privateRoom");
        world.Advance(1);
        EXPECT_EQ(host.Find("infoTxt").Text(), text) << language;
    }
}

TEST_F(Friends, ThreeFriendsFillAPrivateRoomAtOnce) {
    std::pair<const char*, sim::Device*> invited[] = {{"Omar", &guest},
                                                      {"Sara", &sim::AddFriend(world, "Sara")},
                                                      {"Fahd", &sim::AddFriend(world, "Fahd")}};
    host.Tap("privateRoom");
    for (const auto& [name, device] : invited) {
        host.Tap("startGO");
        sim::TapChallenge(host, name);
        device->Tap("acceptBtn");
    }
    host.WaitFor(Screens::GAME, 5);
    EXPECT_THAT(PeopleAtTable(host), ElementsAre("Layla", "Omar", "Sara", "Fahd"));
}

TEST_F(Friends, ClosingAPrivateRoomRefundsEverybodyAndStartsNothing) {
    OpenInvitations();
    sim::TapChallenge(host, "Omar");
    guest.Tap("acceptBtn");
    world.Advance(1);
    host.Tap("BACK_ICON");
    world.Advance(60);
    for (const sim::Device* device : {&host, &guest}) {
        EXPECT_EQ(device->Shell().CurrentScreen(), Screens::HOME);
        EXPECT_TRUE(device->IsShown(Screens::HOME));
        EXPECT_EQ(device->Record().GetBalance(), kStartingCoins);
    }
}

TEST_F(Friends, AGuestSignsInFromThePrivateRoomAndInvitesIntoIt) {
    sim::Device& newcomer = world.AddDevice();
    newcomer.SignIn();
    newcomer.Tap("privateRoom");
    newcomer.Tap("startGO");
    newcomer.Tap("addFriends");
    newcomer.WaitFor(Screens::SIGNIN);
    newcomer.PressBack();
    world.Advance(1);
    ASSERT_EQ(newcomer.Shell().CurrentScreen(), Screens::FRIENDS);

    newcomer.Tap("addFriends");
    newcomer.WaitFor(Screens::SIGNIN);
    newcomer.Type("Sara");
    newcomer.Tap("okBt");
    sim::TapChallenge(newcomer, "Omar");
    guest.Tap("acceptBtn");
    guest.WaitFor(Screens::GAME);
    EXPECT_EQ(PeopleAtTable(guest).size(), 2);
}

TEST_F(Friends, ANameTooLongToReadIsCutShortInTheLists) {
    const std::string wide(24, 'W');
    const std::string arabic = "عبدالرحمن بن عبدالعزيز";
    sim::AddFriend(world, wide);
    sim::AddFriend(world, arabic);
    const auto expectNames = [this, &wide, &arabic](const char* list) {
        host.Tap(list);
        world.Advance(1);
        EXPECT_FALSE(host.FindText(wide)) << list;
        const ui::Widget shown =
            host.Shell().RootOf(host.Shell().CurrentScreen()).FindShown([](const ui::Widget& w) {
                return w.Text().starts_with("WWWW");
            });
        ASSERT_TRUE(shown) << list;
        EXPECT_THAT(shown.Text(), testing::EndsWith("\u2026"));
        EXPECT_TRUE(host.FindText(arabic)) << list;
        EXPECT_TRUE(host.FindText("Omar")) << list;
        host.PressBack();
        world.Advance(1);
    };
    expectNames("friends");
    expectNames("leaderboard");
}

TEST_F(Friends, TheGiftDialogSpeaksThePlayersLanguage) {
    host.Tap("luckyCards");
    host.Tap("sendGiftCards");
    host.WaitFor(Screens::RECIPIENTS);
    for (const UiText words : {UiText::GiftCardTitle, UiText::GiftCardMessage}) {
        EXPECT_TRUE(host.FindText(host.Text(words))) << host.Text(words);
    }
    EXPECT_FALSE(host.FindText(kGiftCardMessage));
}

TEST_F(Friends, TheLeaderboardShowsEachRankingOnceAndAsItIsNow) {
    const auto placeOf = [this](const char* name) {
        world.Advance(1);
        const ui::Widget place =
            host.Find("leaderboardScreen")
                .FindShown([&](const ui::Widget& w) { return w.Text() == name; })
                .Parent();
        return place
            .FindShown([](const ui::Widget& w) {
                return w.HasText() && w.Parent().Name() == "profileBase";
            })
            .Text();
    };
    for (const char* name : {"Sara", "Fahd"})
        sim::AddFriend(world, name).Record().SetBalance(5'000);
    guest.Record().SetXP(900);
    guest.Record().SetBalance(10);

    host.Tap("leaderboard");
    EXPECT_EQ(placeOf("Omar"), "1");
    host.Tap("tabBtn_3");
    EXPECT_EQ(placeOf("Omar"), "4");
    EXPECT_EQ(placeOf("Layla"), "3");

    host.Tap("BACK_ICON");
    guest.Record().SetBalance(9'000);
    host.Tap("leaderboard");
    host.Tap("tabBtn_3");
    EXPECT_EQ(placeOf("Omar"), "1");
    EXPECT_EQ(placeOf("Layla"), "4");
    EXPECT_EQ(host.Find("podium").ChildCount(), 3);
    EXPECT_EQ(host.Find("scrollableTab").FindShown("content").ChildCount(), 1);
}

class Guest : public testing::Test {
protected:
    void SetUp() override { device.SignIn(); }
    void TearDown() override { EXPECT_THAT(world.Failures(), IsEmpty()); }

    void OpenSignIn() {
        device.Tap("luckyCards");
        device.TapText(device.Text(UiText::Login));
        device.WaitFor(Screens::SIGNIN);
        world.Advance(1);
    }

    sim::World world;
    sim::Device& device = world.AddDevice();
};

TEST_F(Guest, SignsInUnderATrimmedNameAndKeepsTheCoins) {
    device.Record().SetBalance(7'777);
    OpenSignIn();
    device.Type(" ");
    EXPECT_FALSE(device.CanTap(device.Find("okBt")));
    device.Type("عبدالرحمن بن عبدالعزيز آل فلان");
    device.Tap("okBt");
    world.Advance(2);
    EXPECT_TRUE(device.FindText(device.Text(UiText::SendCards)));

    device.Restart();
    device.SignIn();
    EXPECT_EQ(device.Get<BackendManager>().UserName, "عبدالرحمن بن عبدالعزيز آ");
    EXPECT_EQ(device.Record().GetBalance(), 7'777);
}

TEST_F(Guest, WhoGivesUpSigningInFindsTheWayHome) {
    device.Restart();
    device.SignIn();
    OpenSignIn();
    device.Tap("close");
    device.TapText(device.Text(UiText::Ok));
    device.Tap("guestLogin");
    device.SignIn();
    EXPECT_EQ(device.Describe(), "HomeScreen");
}

TEST_F(Guest, WhoseSignInFailsInThePrivateRoomStaysInIt) {
    device.Tap("privateRoom");
    device.Tap("startGO");
    device.Tap("addFriends");
    device.WaitFor(Screens::SIGNIN);
    device.Type("Sara");
    device.Port().SetDelay(0.5);
    device.Tap("okBt");
    ASSERT_TRUE(world.RunUntil([&] { return device.Record().IsLoggedInAsSocial(); }, 5));

    // The social service stays out of reach, so the player's profile never arrives.
    const auto unreachable = [&] {
        device.Port().DropSilently(protocol::kSocialPath);
        return device.IsShown(Screens::MESSAGE);
    };
    ASSERT_TRUE(world.RunUntil(unreachable, 60));
    EXPECT_FALSE(device.IsShown(Screens::LANGUAGE));
    EXPECT_TRUE(device.Get<NetworkManager>().IsInMatch());
    device.TapText(device.Text(UiText::Ok));
    EXPECT_TRUE(device.IsShown(Screens::PRIVATE));
}

TEST_F(Guest, RatingPaysOnceAndEndsTheOffers) {
    device.Shell().GetRateScreen();
    device.Tap("okBt");
    device.Tap("okBt");
    device.TapText(device.Text(UiText::Ok));
    device.TapText(device.Text(UiText::RateNow));
    world.Advance(2);
    EXPECT_THAT(device.OpenedLinks(), testing::Contains(testing::StartsWith("market://details")));

    device.Restart();
    device.SignIn();
    device.Shell().GetRateScreen();
    EXPECT_FALSE(device.IsShown(Screens::RATE));
    EXPECT_EQ(device.Record().GetBalance(), kStartingCoins + 250);
}

}  // namespace
}  // namespace baloot
