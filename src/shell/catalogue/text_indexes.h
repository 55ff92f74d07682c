/*
 * Gives names to the keys of the text tables. TextTable casts an enumerator to int and looks that
 * number up, and the same number starts the entry's line in both language files. The type of the
 * enumerator chooses the table, so equal names or numbers in two enumerations do not clash:
 * LastTrick is 7 in UiText and 3 in ScoreText.
 */
#pragma once

#include "services/message_text.h"

// The indexes of the text tables in assets/texts/.
namespace baloot {

// Numbered by position, from Pass at 0 to SecondRound at 19. A name put in the middle would shift
// those behind it away from their lines in the files.
enum class BidText {
    Pass,
    SecondPass,
    Ashkal,
    Sun,
    Hokom,
    SecondHokom,
    Confirm,
    Choose,
    Clubs,
    Diamonds,
    Hearts,
    Spades,
    Double,
    Three,
    Four,
    Gahwa,
    Open,
    Locked,
    FirstRound,
    SecondRound,
};

// The values are written out because the numbers have gaps, such as 1 to 4 and 56 to 70.
enum class UiText {
    Claim = 0,
    Start = 1,
    Bet = 4,
    Reward = 5,
    Add = 6,
    LastTrick = 7,
    Them = 8,
    Us = 9,
    Login = 10,
    Language = 11,
    AsGuest = 12,
    SocialLogin = 13,
    TopXp = 14,
    TopWins = 15,
    TopBalance = 16,
    Sira = 17,
    Fifty = 18,
    Hundred = 19,
    FourHundred = 20,
    GameOver = 21,
    SendCards = 22,
    RateUs = 23,
    RateNow = 24,
    LeaderboardTitle = 25,
    WaitingForPlayers = 28,
    PolicyConsent = 29,
    Message = 30,
    Ok = 31,
    Yes = 32,
    No = 33,
    ThreeAces = 34,
    Trail = 35,
    Straight = 36,
    Sequence = 37,
    SameSuit = 38,
    Pair = 39,
    AnyCard = 40,
    Partner = 41,
    RightSeat = 42,
    LeftSeat = 43,
    FirstRoundTitle = 44,
    SecondRoundTitle = 45,
    NoFriends = 46,
    Challenge = 47,
    RatePrompt = 48,
    Advertisement = 49,
    NamePrompt = 50,
    YourName = 51,
    ChooseFriends = 52,
    NobodyToPick = 53,
    Send = 54,
    Invite = 55,
    Baloot = 56,
    LuckyCardTitle = 70,
    GetCard = 71,
    SentLuckyCard = 72,
    PrizesTitle = 73,
    Coins = 74,
    ChallengeCost = 75,
    Accept = 76,
    Ignore = 77,
    NextReward = 78,
    Initializing = 79,
    ChallengeMessage = 90,
    GiftCardTitle = 91,
    GiftCardMessage = 92,
    InviteMessage = 93,
};

// Has gaps as well, so a new name needs its number spelled out.
enum class SettingsText {
    Title = 0,
    RateUs = 2,
    Sound = 3,
    Vibration = 4,
    Language = 6,
    ContactUs = 7,
    PrivacyPolicy = 9,
    GameRules = 13,
    Read = 16,
};

enum class ProfileText { Xp, Matches, Balance, Earnings, Wins, LastSeen };

// Numbered by position, from CardPoints at 0 to Time at 9.
enum class ScoreText {
    CardPoints,
    Projects,
    AllTricks,
    LastTrick,
    TotalPoints,
    BidResult,
    Multiplied,
    Baloot,
    Score,
    Time,
};

// A phrase has no name: players exchange its position in the table.
enum class ChatText {};

enum class IapText { Shop };

}  // namespace baloot
