/*
 * Sends invitations through the social network and looks after the requests that the user has
 * received. Sending needs a sign-in: without one, the call starts SocialLogin and drops what was
 * asked. Received requests pass from RecievedSocialRequests through RequestsResponse to the
 * listeners. RequestsResponse and DeleteAppRequest share socialRequestsList and the deleted ids in
 * the player record, which keep a request away from the player even if its deletion did not get
 * through.
 */
#include "core/foundations/lists.h"
#include "core/foundations/settings.h"
#include "platform/net/server_address.h"
#include "platform/social/social_client.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/shell_link.h"
#include "services/utilities.h"

namespace baloot {
namespace {

using platform::Document;
using platform::Result;
using platform::SocialClient;

std::string IdOf(const Document& request) {
    return Utilities::GetInnerValue(request, {"id"});
}

// Empty without recipients.
std::string DescribeDelivery(const std::vector<platform::Person>& recipients) {
    std::string text;
    for (const platform::Person& person : recipients) {
        // The text is still empty at the first name only, so recipients A and B give "Sent to A,
        // B".
        text += (text.empty() ? "Sent to " : ", ") + person.name;
    }
    return text;
}

}  // namespace

void BackendManager::SendAppRequest(const std::string& data, const std::string& title) {
    if (!IsSocialSignedIn()) return SocialLogin();
    Use<SocialClient>().SendRequest({.message = kGiftCardMessage, .data = data, .title = title},
                                    [this](const Result<std::vector<platform::Person>>& sent) {
                                        onSocialListener.Raise(DescribeDelivery(sent.value));
                                    });
}

void BackendManager::SocialInvite() {
    if (!IsSocialSignedIn()) return SocialLogin();
    SendInvitation(kInviteMessage, "");
}

void BackendManager::SocialGameRequest() {
    if (!IsSocialSignedIn()) {
        // Set before the login starts, so that it is already in place however soon the login ends.
        connectedSocialAcountLater = true;
        return SocialLogin();
    }
    SendInvitation("Hey! Come and play this awesome game!", Shared<Settings>().gameRequestTitle);
}

void BackendManager::SocialShare() {
    if (!IsSocialSignedIn()) return SocialLogin();
    const std::string link = Use<platform::ServerAddress>().Resolve(Shared<Settings>().shareUrl);
    SendInvitation("Good programming tutorials lol! " + link, "Check it out!");
}

void BackendManager::SendInvitation(const std::string& message, const std::string& title) {
    Use<SocialClient>().SendRequest({.message = message, .data = "", .title = title});
}

void BackendManager::RecievedSocialRequests() {
    // Unlike the sending methods, this one does not ask the user to sign in.
    if (!IsSocialSignedIn()) return;
    Use<SocialClient>().FetchRequests([this](const Result<Document>& answer) {
        if (answer.Ok()) RequestsResponse(answer.value);
    });
}

void BackendManager::RequestsResponse(const Document& answer) {
    const Document* data = answer.Find("data");
    // An answer without "data" changes nothing and raises no event. One whose "data" is not a list
    // counts as an empty list, and is announced.
    if (data == nullptr) return;
    socialRequestsList = data->AsList() != nullptr ? *data->AsList() : SocialRequests();

    // A deletion is repeated, and remembered, until the network no longer lists its request.
    PlayerData& record = PlayerData::Instance(GetRuntime());
    // If A and B were deleted and the network lists B and C, undeleted becomes B. The record is
    // cleared, which forgets A, and DeleteAppRequest then deletes B again, records it and leaves C
    // in socialRequestsList.
    const std::vector<std::string> deleted = record.GetDeletedRequests();
    SocialRequests undeleted = socialRequestsList;
    std::erase_if(undeleted,
                  [&](const Document& request) { return !Contains(deleted, IdOf(request)); });
    record.SetDeletedRequests({});
    DeleteAppRequest(undeleted);

    // Listeners get a copy, so one that calls DeleteAppRequest does not change the list it is
    // going through.
    onMySocialRequestsListener.Raise(SocialRequests(socialRequestsList));
}

void BackendManager::DeleteAppRequest(const SocialRequests& requests) {
    PlayerData& record = PlayerData::Instance(GetRuntime());
    std::vector<std::string> deleted = record.GetDeletedRequests();
    // Loops over a copy, because the argument may be socialRequestsList itself, which the loop
    // shrinks.
    for (const Document& request : SocialRequests(requests)) {
        std::erase(socialRequestsList, request);
        deleted.push_back(IdOf(request));
        Use<SocialClient>().DeleteRequest(deleted.back());
    }
    record.SetDeletedRequests(deleted);
}

engine::Routine BackendManager::SocialLogout() {
    // The sign-out may take several frames. The screens change only after it has taken effect, so
    // they do not open on a user who still counts as signed in.
    if (IsSocialSignedIn()) Use<SocialClient>().SignOut();
    while (IsSocialSignedIn()) co_await engine::NextFrame();
    auto& shell = Use<ShellLink>();
    shell.DismissScreen(Screens::SETTINGS, true, false);
    shell.GetLanguageScreen();
}

}  // namespace baloot
