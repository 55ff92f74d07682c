#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/foundations/persistent.h"
#include "platform/social/document.h"
#include "protocol/backend.h"
#include "services/message_text.h"

namespace protocol {
struct SocialSession;
}

namespace baloot {

// The answer to GetPlayerProfile. The picture and the name are always the device's own player's.
struct BackendProfile {
    std::string backendId;
    std::string avatarUrl;
    std::string displayName;
    std::string lastLogin;
    std::string firstLogin;
    std::string city;
};

// The part of the player record that the backend keeps too.
struct PlayerStatistics {
    int xp = 0;
    int matches = 0;
    int wins = 0;
    int balance = 0;
    int earnings = 0;
};

// Gifts and invitations that friends have sent; read them with Utilities::GetInnerValue.
using SocialRequests = std::vector<platform::Document>;

// The "data" of a request that is a gift card.
inline constexpr const char* kGiftCardData = "CARD";

// What a challenge says to the friend. The friend's banner shows it in the friend's own language.
inline constexpr const char* kChallengeMessage = "Challenges you for battle!";

// The words of the requests that the player sends to friends. The dialog that picks the friends
// shows them in the player's own language.
inline constexpr const char* kGiftCardTitle = "SEND A GIFT CARD";
inline constexpr const char* kGiftCardMessage = "Here is a free gift!";
inline constexpr const char* kInviteMessage = "Come play this great game!";

// The game's client of the backend and of the social network. No operation answers its caller:
// results come later through the events, and every subscriber hears every answer. Only a failed
// login is reported to the player; any other failed request raises nothing.
class BackendManager : public Persistent<BackendManager> {
public:
    using Persistent::Persistent;

    // What to tell the player about a gift that was just sent; empty when none was.
    engine::Event<const std::string&> onSocialListener;
    // The backend has accepted a social sign-in, so the player has friends from now on.
    engine::Event<> onSocialLoginListener;
    engine::Event<const platform::Document&> onMySocialDataListener;
    engine::Event<const BackendProfile&> onBackendProfileListener;
    engine::Event<const std::vector<protocol::Profile>&> onMyBackendFriendsDataListener;
    // Carries a copy of socialRequestsList, so a handler may delete requests.
    engine::Event<const SocialRequests&> onMySocialRequestsListener;
    // Carries the name of the statistic that was asked for.
    engine::Event<const std::string&, const std::vector<protocol::LeaderboardEntry>&>
        onLeaderboardDataListener;
    // Carries the id of the player who was asked for.
    engine::Event<const std::string&, const std::vector<protocol::Statistic>&>
        onPlayerStatiticsListener;
    engine::Event<engine::TimePoint> onServerTimeListener;

    // True from the first completed login on.
    bool IsPlayerLoggedIn = false;
    // The last server time received.
    engine::TimePoint Time;
    // What the player logged in with. A guest's is a secret: never send, show or log it.
    std::string UserID;
    // The id by which other players and the realtime and chat services know the player.
    std::string BackendID;
    std::string AvatarUrl;
    std::string UserName;
    // Null without a social login.
    platform::Document mySocialData;
    SocialRequests socialRequestsList;
    std::vector<protocol::Profile> backendFriendsList;

    // A login ends by connecting to the realtime service and loading the title data and the
    // statistics, or else on the language screen with a message.
    void LoginAsGuest();
    // Takes up the social sign-in of an earlier run, or asks for a new one.
    void SocialLoginInit();
    void SocialLogin();
    // The last step of a login; also the way to replace a token that has expired.
    void GetRealtimeToken();
    void SetDataOnYourFirstDay();

    void ClientGetTitleData();
    // Only makes the request: the answer is not applied.
    void GetTitleData();
    void GetPlayerStatistics();
    // Sends nothing before the login. `stored` is called once the backend has the values.
    void PostPlayerStatistics(const PlayerStatistics& statistics, bool overriden,
                              std::function<void()> stored = {});

    // The answer also stores the own name and picture with the backend.
    void GetPlayerProfile(const std::string& backendId);
    void GetPlayerStatistics(const std::string& backendId);
    void GetBackendFriends();
    void GetLeaderboard(const std::string& statisticName, int maxResultsCount);
    void GetCurrentTime();
    void ChallengeOtherPlayer(const std::string& playerId, const std::string& roomId);
    void UpdateAvatarUrl(const std::string& url);
    // Cuts a name that is too long for the backend.
    void UpdateDisplayName(const std::string& name);
    void ReportPlayer(const std::string& problematicPlayerId, const std::string& reason);
    void RegisterForPush(const std::string& pushToken);

    // The player picks the recipients of these in a dialog. Without a social sign-in, each starts
    // one instead.
    void SendAppRequest(const std::string& data, const std::string& title);
    void SocialInvite();
    void SocialGameRequest();
    void SocialShare();
    // Fetches socialRequestsList; does nothing without a social sign-in.
    void RecievedSocialRequests();
    // Takes the requests off socialRequestsList at once, and then off the social network. They
    // never come back, even if the app is killed before the network hears of it.
    void DeleteAppRequest(const SocialRequests& requests);
    engine::Routine SocialLogout();

private:
    void OnFirstFrame() override;
    void OnLoginSuccess(const protocol::Login& login);
    void OnLoginFailure() { FailLogin(MessageText::LoginFailed); }
    void OnSocialInitialized();
    void AlreadyLoggedInWithSocial();
    void OnSocialLoggedIn(const protocol::SocialSession& session);
    void GetSocialData(const platform::Document& profile);
    void MySocialDataListener(const platform::Document& profile);
    void OnBackendSocialAuthComplete(const protocol::Login& login);
    void OnBackendSocialAuthFailed() { FailLogin(MessageText::SocialTokenRefused); }
    void AuthenticateWithRealtime(const std::string& token);
    void FailLogin(MessageText message);
    void RetryForMissingRecord();
    void BackendProfileListener(const std::string& backendId, const protocol::Profile& profile);
    void ServerTimeListener(engine::TimePoint time);
    void MyBackendFriendsDataListener(const std::vector<protocol::Profile>& friends);
    void SendInvitation(const std::string& message, const std::string& title);
    void RequestsResponse(const platform::Document& answer);
    bool IsSocialSignedIn() const;

    engine::RoutineHandle recordRetry;
    bool connectedSocialAcountLater = false;
};

}  // namespace baloot
