/*
 * Logs the player in as a guest or through the social network, as a chain of requests whose
 * callbacks start the next step. Both ways fill in UserID, UserName, AvatarUrl and BackendID, then
 * meet in GetRealtimeToken, and AuthenticateWithRealtime finishes the login with those fields.
 * Failures end in FailLogin, except that a social sign-in given up during a match is passed over
 * in silence.
 */
#include "platform/backend/backend_client.h"
#include "platform/device/device_identity.h"
#include "platform/realtime/realtime_client.h"
#include "platform/social/social_client.h"
#include "services/backend/backend_manager.h"
#include "services/chat/chat_manager.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/shell_link.h"
#include "services/utilities.h"

namespace baloot {

using platform::BackendClient;
using platform::Result;
using platform::SocialClient;

void BackendManager::OnFirstFrame() {
    Use<BackendClient>().SetPushHandler(
        [this](const platform::TextMap& data) { Use<ShellLink>().ShowNotification(data); });
}

void BackendManager::LoginAsGuest() {
    // A guest's name and picture come from the player record on the device, and the device's
    // identifier stands in for an account.
    PlayerData& record = PlayerData::Instance(GetRuntime());
    UserName = record.GetUserName();
    AvatarUrl = record.GetUserAvatarUrl();
    UserID = Shared<platform::DeviceIdentity>().Identifier();
    Use<BackendClient>().LogInWithDevice(UserID, [this](const Result<protocol::Login>& login) {
        if (!login.Ok()) return OnLoginFailure();
        OnLoginSuccess(login.value);
    });
}

void BackendManager::OnLoginSuccess(const protocol::Login& login) {
    PlayerData::Instance(GetRuntime()).SetLogInAccount(PlayerData::kGuestLogin);
    if (login.newAccount) SetDataOnYourFirstDay();
    // BackendID must be set before the token is requested, because AuthenticateWithRealtime
    // connects under it. The first-day script is merely started; the login does not wait for it.
    BackendID = login.playerId;
    GetRealtimeToken();
}

void BackendManager::SetDataOnYourFirstDay() {
    Use<BackendClient>().RunScript(protocol::kFirstDayScript, {});
}

void BackendManager::SocialLoginInit() {
    Use<SocialClient>().Initialise([this] { OnSocialInitialized(); });
}

// SocialLogin and SocialLoginInit lead to each other: a sign-in asked for too early initialises
// the client first, and this callback then returns to SocialLogin, unless an earlier session is
// still there to take up.
void BackendManager::OnSocialInitialized() {
    if (!IsSocialSignedIn()) return SocialLogin();
    AlreadyLoggedInWithSocial();
}

void BackendManager::AlreadyLoggedInWithSocial() {
    // Dereferences the session unchecked, so call it only after IsSocialSignedIn has answered
    // true.
    OnSocialLoggedIn(*Use<SocialClient>().Session());
}

void BackendManager::SocialLogin() {
    auto& social = Use<SocialClient>();
    if (!social.IsInitialised()) return SocialLoginInit();
    social.SignIn([this](const Result<protocol::SocialSession>& session) {
        if (session.Ok()) return OnSocialLoggedIn(session.value);
        // A guest who gives up signing in from the private room keeps the room.
        if (!NetworkManager::Instance(GetRuntime()).IsInMatch()) {
            FailLogin(MessageText::SocialLoginFailed);
        }
    });
}

void BackendManager::OnSocialLoggedIn(const protocol::SocialSession& session) {
    PlayerData::Instance(GetRuntime()).SetLogInAccount(PlayerData::kSocialLogin);
    UserID = session.userId;
    Use<SocialClient>().FetchProfile([this](const Result<platform::Document>& profile) {
        // The session is checked again because the player may have signed out while the profile
        // was on its way, and GetSocialData dereferences it.
        if (!profile.Ok() || !IsSocialSignedIn()) return FailLogin(MessageText::SocialLoginFailed);
        GetSocialData(profile.value);
    });
}

void BackendManager::GetSocialData(const platform::Document& profile) {
    // Comes before the backend login, so that the new name and picture are in place when
    // OnBackendSocialAuthComplete uploads them.
    MySocialDataListener(profile);
    const std::string& token = Use<SocialClient>().Session()->token;
    const std::string& device = Shared<platform::DeviceIdentity>().Identifier();
    Use<BackendClient>().LogInWithSocialToken(token, device, [this](const auto& login) {
        if (!login.Ok()) return OnBackendSocialAuthFailed();
        OnBackendSocialAuthComplete(login.value);
    });
}

void BackendManager::MySocialDataListener(const platform::Document& profile) {
    // Raised before the fields below change, so a handler should read the profile it is given
    // rather than UserName or AvatarUrl.
    onMySocialDataListener.Raise(profile);
    UserName = Utilities::GetInnerValue(profile, {"name"});
    // The keys are a path inwards: the address is read from "url" inside "data" inside "picture".
    AvatarUrl = Utilities::GetInnerValue(profile, {"picture", "data", "url"});
    mySocialData = profile;
}

void BackendManager::OnBackendSocialAuthComplete(const protocol::Login& login) {
    if (login.newAccount) SetDataOnYourFirstDay();
    // If the social session ended while the backend was answering, the login stops here: BackendID
    // stays as it was and no realtime token is requested. A new account has had its first-day
    // script started by then all the same.
    if (IsSocialSignedIn()) {
        BackendID = login.playerId;
        // Friends see the new name without waiting for the player to open the profile.
        UpdateDisplayName(UserName);
        UpdateAvatarUrl(AvatarUrl);
        GetRealtimeToken();
        RecievedSocialRequests();
        onSocialLoginListener.Raise();
    }
    if (connectedSocialAcountLater) PlayerData::Instance(GetRuntime()).UpdatePlayerStatistics();
}

void BackendManager::GetRealtimeToken() {
    Use<BackendClient>().FetchRealtimeToken([this](const Result<std::string>& token) {
        // Without a token the login counts as failed, even though the backend has accepted the
        // account.
        if (!token.Ok()) return OnLoginFailure();
        AuthenticateWithRealtime(token.value);
    });
}

void BackendManager::AuthenticateWithRealtime(const std::string& token) {
    ChatManager::Instance(GetRuntime()).Connect(BackendID, token);
    auto& realtime = Use<platform::RealtimeClient>();
    // The credentials and the nickname are handed over before the shell is told to connect, so
    // that the connection is made with them.
    realtime.SetCredentials({.userId = BackendID, .token = token});
    realtime.SetNickName(UserName);
    Use<ShellLink>().ConnectToRealtimeServer();
    ClientGetTitleData();
    IsPlayerLoggedIn = true;
}

void BackendManager::FailLogin(MessageText message) {
    auto& shell = Use<ShellLink>();
    // A sign-in that fails during a match leaves the player in it, as the account they had.
    if (!NetworkManager::Instance(GetRuntime()).IsInMatch()) shell.GetLanguageScreen();
    // Comes after the change of screen, so the message is asked for last; during a match it is all
    // that the player gets.
    shell.GetMessageScreen({}, message, false);
}

bool BackendManager::IsSocialSignedIn() const {
    const auto& social = Use<SocialClient>();
    // The order matters: the client is asked about a session only once it is initialised, so this
    // can be called at any time and is false until then.
    return social.IsInitialised() && social.IsSignedIn();
}

}  // namespace baloot
