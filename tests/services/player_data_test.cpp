/*
 * Checks what a player's record returns on a first run, after a restart, and when stored values
 * are unreadable or make no sense. Tests write through PlayerData, or through a RecordStore on the
 * same runtime to plant bad values, and read back through PlayerData's getters. Two tests without
 * a device cover the parsing of dates and numbers.
 */
#include "services/player/player_data.h"

#include <gtest/gtest.h>

#include "core/flow/game_state.h"
#include "services/player/record_keys.h"
#include "services/player/stored_date.h"
#include "sim/world.h"

namespace baloot {
namespace {

using namespace std::chrono_literals;

struct PlayerDataTest : testing::Test {
    // The app needs a frame before its record is read. The members below are already built when
    // this body runs.
    PlayerDataTest() { world.Step(); }

    PlayerData& Record() { return device.Record(); }
    engine::TimePoint Now() const { return world.GetClock().Now(); }

    // Kills the app at the end of a frame. The new one has had no frame yet.
    void Restart() {
        world.Step();
        device.Restart();
    }

    sim::World world{{.frameTime = 1}};
    sim::Device& device = world.AddDevice();
};

TEST_F(PlayerDataTest, AFirstRunHasItsDefaults) {
    EXPECT_EQ(Record().GetBalance(), 0);
    EXPECT_EQ(Record().GetRewardInterval(), 86'400);
    // Two days back, longer than the reward interval of 86400 seconds, which is one day.
    EXPECT_EQ(Record().GetDailyChestUnlockTime(), Now() - 48h);
    EXPECT_EQ(Record().GetGameSaveTime(), Now());
    EXPECT_EQ(Record().GetLuckyCards(), LuckyCards{});
    EXPECT_EQ(Record().GetRoomId(), std::nullopt);
    EXPECT_FALSE(Record().GetLanguage());
    EXPECT_TRUE(Record().GetAudioStatus());
    EXPECT_TRUE(Record().GetVibrationState());
}

TEST_F(PlayerDataTest, TheRecordAndTheUsersChoicesOutlastARestart) {
    const engine::TimePoint then = Now();
    const std::string name = Record().GetUserName();
    Record().SetBalance(4321);
    Record().SetUserLevel(9);
    Record().SetVibrationState(false);
    Record().SetAudioStatus(false);
    Record().SetLanguage(PlayerData::kEnglish);
    Record().SetDailyChestUnlockTime(then);
    Record().SetLuckyCards(LuckyCards{32, 0, 1});
    Restart();
    world.Step();

    EXPECT_EQ(Record().GetBalance(), 4321);
    // Unlike the other values set above, the level does not last: 9 was set, and 1 is read.
    EXPECT_EQ(Record().GetUserLevel(), 1);
    EXPECT_FALSE(Record().GetVibrationState());
    EXPECT_FALSE(Record().GetAudioStatus());
    // Switching the audio off leaves the music setting alone.
    EXPECT_TRUE(Record().GetMusicStatus());
    EXPECT_TRUE(Record().GetLanguage());
    EXPECT_EQ(Record().GetUserName(), name);
    EXPECT_EQ(Record().GetDailyChestUnlockTime(), then);
    EXPECT_EQ(Record().GetLuckyCards(), (LuckyCards{32, 0, 1}));
    // Storing no cards brings back the default, not an empty result.
    Record().SetLuckyCards(std::nullopt);
    EXPECT_EQ(Record().GetLuckyCards(), LuckyCards{});
}

TEST_F(PlayerDataTest, TheRunningGameOutlastsARestartUntilItIsForgotten) {
    const engine::TimePoint then = Now();
    const SeatingOrder chairs{"me", "سالم", "", "west"};
    const BotProfileManager bot{.Id = "b1", .Name = "Bot", .Level = "", .AvatarUrl = "/2.png"};
    Record().SetRoomId("room");
    Record().SetPlayerIndex(0);
    Record().SetGameSaveTime(then);
    Record().SetSeatingOrder(chairs);
    // The first bot fills every field, so the empty Level of the second must really replace "old"
    // and not be skipped.
    Record().SetBotId(2, {"old", "old", "old", "old"});
    Record().SetBotId(2, bot);
    Restart();

    EXPECT_EQ(Record().GetRoomId(), "room");
    EXPECT_EQ(Record().GetPlayerIndex(), 0);
    EXPECT_EQ(Record().GetGameSaveTime(), then);
    EXPECT_EQ(Record().GetBotId(2), bot);
    EXPECT_EQ(Record().GetBotId(1), BotProfileManager{});

    Record().ForgetRoom();
    EXPECT_EQ(Record().GetRoomId(), std::nullopt);
    EXPECT_EQ(Record().GetPlayerIndex(), std::nullopt);
    // Forgetting the room clears its id and the player's index, but the seating stays.
    EXPECT_EQ(Record().GetSeatingOrder(), chairs);
}

TEST_F(PlayerDataTest, WhatCannotBeReadCountsAsAbsent) {
    Record().SetBalance(777);
    RecordStore store(device.GetRuntime());
    for (const char* key : {keys::kBalance, keys::kBet, keys::kLevel, keys::kRewardInterval,
                            keys::kLuckyCards, keys::kAds, keys::kChestUnlock, keys::kSaveTime,
                            keys::kPlayerIndex, "CHAIR_1", "BOTID_0"}) {
        // Written without encryption, so the getters cannot decrypt it and fall back to their
        // defaults.
        store.PutPlainText(key, "AAAAAAAAAAAAAAAAAAAAAA==");
    }
    EXPECT_EQ(Record().GetBalance(), 777);  // From its mirror.
    EXPECT_EQ(Record().GetBet(), 0);
    EXPECT_EQ(Record().GetUserLevel(), 1);
    EXPECT_EQ(Record().GetRewardInterval(), 86'400);
    EXPECT_EQ(Record().GetLuckyCards(), LuckyCards{});
    EXPECT_FALSE(Record().GetAdsStatus());
    EXPECT_EQ(Record().GetDailyChestUnlockTime(), Now() - 48h);
    EXPECT_EQ(Record().GetPlayerIndex(), std::nullopt);
    EXPECT_EQ(Record().GetSeatingOrder(), SeatingOrder{});
    EXPECT_EQ(Record().GetBotId(0), BotProfileManager{});
    // Except for the save time, whose absence would make the game count as just played.
    EXPECT_LT(Record().GetGameSaveTime(), Now() - 48h);
}

TEST_F(PlayerDataTest, WhatDecryptsToNonsenseIsNeverUsedAsAnIndex) {
    RecordStore store(device.GetRuntime());
    Record().SetBalance(777);
    // This text does decrypt, so the mirror that gave 777 in the test above is not used, and a
    // balance that is no number counts as 0.
    store.PutSecretText(keys::kBalance, "many");
    EXPECT_EQ(Record().GetBalance(), 0);

    // One value below and one above the valid range. Each getter must return its own default,
    // because callers may use the result as an index.
    for (const int outside : {-1, 99}) {
        for (const char* key :
             {keys::kBet, keys::kPlayerIndex, keys::kFirstPlayer, keys::kGameMode}) {
            store.PutSecretNumber(key, outside);
        }
        EXPECT_EQ(Record().GetBet(), 0);
        EXPECT_EQ(Record().GetPlayerIndex(), std::nullopt);
        EXPECT_EQ(Record().GetFirstPlayer(), 0);
        EXPECT_EQ(Record().GetGameMode(), GameMode::INACTIVE);
    }
    // Too few, too many, one above the 32 that is accepted elsewhere, and one that is no number. A
    // single bad card discards all three.
    for (const char* cards : {"1,2", "1,2,3,4", "1,2,33", "1,x,3"}) {
        store.PutSecretText(keys::kLuckyCards, cards);
        EXPECT_EQ(Record().GetLuckyCards(), LuckyCards{}) << cards;
    }
}

TEST_F(PlayerDataTest, TheFifthVideoStoresTheUnlockTimeAndStartsTheCountAgain) {
    // The first four calls only raise the count, and the unlock time keeps its default of 48 hours
    // ago. The fifth stores the time and sets the count to 0. No frame passes, so Now() stays the
    // same.
    for (int video = 1; video <= 4; ++video) Record().SetDailyVideosUnlockTime(Now());
    EXPECT_EQ(Record().GetRewardedVideoImpression(), 4);
    EXPECT_EQ(Record().GetDailyVideosUnlockTime(), Now() - 48h);
    Record().SetDailyVideosUnlockTime(Now());
    EXPECT_EQ(Record().GetRewardedVideoImpression(), 0);
    EXPECT_EQ(Record().GetDailyVideosUnlockTime(), Now());
}

TEST(StoredDateTest, ReadsEveryKindOfDateAndWritesUtc) {
    const engine::TimePoint millennium = std::chrono::sys_days(2000y / 1 / 1);
    const char* const utc = "5242508834427387904";
    EXPECT_EQ(ToStoredDate(millennium), utc);
    // All three hold the same count, 630822816000000000: the first has 2^62 added, the second 2^63
    // subtracted, the third is the bare count. They differ in the top two bits alone and must give
    // the same instant.
    for (const char* text : {utc, "-8592549220854775808", "630822816000000000"}) {
        EXPECT_EQ(FromStoredDate(text), millennium) << text;
    }
    // 0 and -1 are numbers but no dates here, and the last text does not fit into 64 bits.
    for (const char* text : {"", "0", "-1", "today", "99999999999999999999"}) {
        EXPECT_EQ(FromStoredDate(text), std::nullopt) << text;
    }
}

TEST(NumbersTest, ParsesLenientlyButWholly) {
    // Space around the number and a single sign are accepted, but the rest must be one whole
    // number: "1 2" and "+-1" give nothing. 2147483648 is one more than the largest int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" +12\t", 12}, {"-7", -7},  {"", {}},          {" ", {}},
        {"+-1", {}},    {"1 2", {}}, {"2147483648", {}}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseInt(text), value) << text;
}

}  // namespace
}  // namespace baloot
