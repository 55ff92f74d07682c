/*
 * Stages the pictures of friends, gifts, challenges and matchmaking. Other players are real
 * devices in the same world, driven by the same taps as the photographed one, so what they do
 * reaches it through the simulated server. The scenes begin by signing in, because the taps that
 * follow start from the home screen. Most end in Settle, which gives the last tap a second to take
 * effect.
 */
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/scenes/scenes.h"
#include "sim/social_steps.h"

namespace sim {
namespace {

constexpr const char* kOwnName = "Salem";
// Among them the longest names that fit, and the widest letters.
constexpr const char* kFriends[] = {
    "عبدالرحمن بن عبدالعزيز",
    "Maximiliana Featherington",
    "نورة",
    "WWWWWWWWWWWWWWWWWWWWWWWWW",
    "أبو فهد 2030",
    "Jo",
    "محمد بن عبدالله الشمري",
    "Layla Al-Harbi",
    "خالد",
    "Omar",
};

void Settle(Device& device) {
    device.GetWorld().Advance(1);
}

void TapAndSettle(Device& device, const std::string& button) {
    device.Tap(button);
    Settle(device);
}

void SignInAmongFriends(Device& device) {
    SignInAs(device, kOwnName);
    // Halving gives the friends distinct ranks in the order of kFriends: the first has 912,400 XP
    // and 118,612,000 coins, the second 456,200 XP, and the tenth 1,782 XP and 231,660 coins. The
    // largest balance still fits an int.
    int xp = 912'400;
    for (const char* name : kFriends) {
        baloot::PlayerData& record = AddFriend(device.GetWorld(), name).Record();
        record.SetXP(xp);
        record.SetBalance(xp * 130);
        xp /= 2;
    }
    Settle(device);
}

void Leaderboard(Device& device) {
    SignInAmongFriends(device);
    TapAndSettle(device, "leaderboard");
}

void LeaderboardOfCoins(Device& device) {
    Leaderboard(device);
    TapAndSettle(device, "tabBtn_3");
}

void Friends(Device& device) {
    SignInAmongFriends(device);
    TapAndSettle(device, "friends");
}

void NoFriends(Device& device) {
    device.SignIn();
    TapAndSettle(device, "friends");
}

void SignInDialog(Device& device) {
    NoFriends(device);
    TapAndSettle(device, "addFriends");
    // The name is typed but not confirmed, so the dialog stays open with the text in its field.
    device.Type(kFriends[0]);
}

void RecipientsDialog(Device& device) {
    SignInAmongFriends(device);
    device.Tap("luckyCards");
    TapAndSettle(device, "sendGiftCards");
    device.Tap("recipientBase");
}

// The photographed device only signs in and waits; the challenge comes from the other device,
// which must find kOwnName in its friends list.
void Banner(Device& device) {
    SignInAs(device, kOwnName);
    Device& challenger = AddFriend(device.GetWorld(), kFriends[0]);
    challenger.Tap("friends");
    TapChallenge(challenger, kOwnName);
    Settle(device);
}

// The count is a template parameter because a Scene holds a plain function pointer that takes
// nothing but the device. Three friends send a card each, so two reveals leave one to go and three
// finish the set.
template <int kReveals>
void LuckyCards(Device& device) {
    SignInAs(device, kOwnName);
    for (const char* name : {kFriends[2], kFriends[1], kFriends[0]}) {
        SendGiftCard(AddFriend(device.GetWorld(), name), kOwnName);
    }
    device.Tap("luckyCards");
    for (int reveal = 0; reveal < kReveals; ++reveal) TapAndSettle(device, "LuckyCard");
}

void Prizes(Device& device) {
    device.SignIn();
    device.Tap("luckyCards");
    TapAndSettle(device, "INFO_ICON");
}

void PrivateRoom(Device& device) {
    SignInAs(device, kOwnName);
    Device& guest = AddFriend(device.GetWorld(), kFriends[0]);
    device.Tap("privateRoom");
    device.Tap("startGO");
    TapChallenge(device, kFriends[0]);
    TapAndSettle(guest, "acceptBtn");
}

void Rate(Device& device) {
    device.SignIn();
    device.Shell().GetRateScreen();
    TapAndSettle(device, "star_4");
}

void Stake(Device& device) {
    device.SignIn();
    TapAndSettle(device, "classicBtnGO");
}

// The added device goes first and is already looking for a match when the photographed one joins,
// which is then pictured a second after its own tap.
void MatchMaking(Device& device) {
    for (Device* player : {&device.GetWorld().AddDevice(), &device}) {
        Stake(*player);
        TapAndSettle(*player, "startGO");
    }
}

}  // namespace

std::vector<Scene> SocialScenes() {
    return {
        {"leaderboard", Leaderboard},
        {"leaderboard-balance", LeaderboardOfCoins},
        {"friends", Friends},
        {"friends-none", NoFriends},
        {"signin", SignInDialog},
        {"recipients", RecipientsDialog},
        {"banner", Banner},
        {"luckycards", LuckyCards<2>},
        {"luckycards-complete", LuckyCards<3>},
        {"prizes", Prizes},
        {"private", PrivateRoom},
        {"rate", Rate},
        {"stake", Stake},
        {"matchmaking", MatchMaking},
    };
}

}  // namespace sim
