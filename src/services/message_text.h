#pragma once

namespace baloot {

// Indexes into the catalogue's message texts.
enum class MessageText {
    GameLost = 1,
    Quit = 14,
    Idle = 15,
    LoginFailed = 16,
    SocialLoginFailed = 17,
    SocialTokenRefused = 18,
    LeaveTraining = 19,
    LeaveGame = 20,
    NextDealIn = 36,    // {0}: seconds
    RateReward = 37,    // {0}: coins
    GameStartsIn = 50,  // {0}: seconds
    RoomPlayers = 51,   // {0}: players, more than one
    ServerTimeOut = 52,
    OnePlayerInRoom = 53,
    PageNotOpened = 54,
};

}  // namespace baloot
