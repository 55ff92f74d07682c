/*
 * Serves the calls about persons and the requests that they send each other. A sign-in ties a
 * device to a person, notes the person for the connection and returns a token, which
 * BackendService accepts as a social login. For any other call, Handle looks the person up afresh
 * and passes them to the matching Answer. Refusals thrown on the way turn into the status of the
 * reply in ServeCall.
 */
#include "server/backend/social_service.h"

#include <set>
#include <type_traits>

#include "protocol/backend.h"
#include "protocol/pages.h"
#include "protocol/text_rules.h"
#include "server/backend/serve_call.h"
#include "server/ledger/network_budget.h"
#include "server/store/secrets.h"
#include "server/store/token_store.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::size_t kMaxMessageCharacters = 140;
constexpr std::size_t kMaxDataCharacters = 64;

// In plain reads of about 10 us, as tools/bench/leaderboard_bench.cpp measures them on a database
// of 100,000 players with 200 signed in here: a sign-in that creates a person, 200 friends, 100
// requests.
constexpr CallCost<SocialCall> kCosts[] = {
    {SocialCall::SignIn, 57},       {SocialCall::SignOut, 6},      {SocialCall::ReadOwnProfile, 1},
    {SocialCall::ListFriends, 45},  {SocialCall::SendRequest, 15}, {SocialCall::ListRequests, 35},
    {SocialCall::DeleteRequest, 2},
};
// What a request costs for each recipient beyond that: a write, and the trimming of the
// recipient's inbox, as baloot-siege's request crowd finds them. A request to all 200 friends
// still fits in the budget of one address.
constexpr double kCostPerRecipient = 15;

std::size_t RecipientsOf(std::string_view message) {
    // A message that does not decode as a SendRequest has no recipients, so other calls cost just
    // what the table says.
    const auto call = Decode<Call<SendRequest>>(message);
    return call ? call->request.recipients.size() : 0;
}

}  // namespace

double SocialService::CostOf(std::string_view message) const {
    // A request to one friend costs 15 + 15 = 30, one to 200 friends 15 + 3000 = 3015. The
    // recipients are counted as listed, before Answer checks them.
    return CostInTable<SocialCall>(kCosts, message) +
           kCostPerRecipient * static_cast<double>(RecipientsOf(message));
}

SocialSession SocialService::Handle(ConnectionId connection, const SignIn& request) {
    Require(IsDeviceId(request.deviceId), Status::Invalid);
    const SecretHash device(request.deviceId);
    // With a name, the device signs in or, if that fails, signs up. Without one, it can only
    // resume as the person it already belongs to.
    if (!request.name.empty()) {
        Require(IsDisplayName(request.name), Status::Invalid);
        const auto picture = static_cast<int>(host.RandomBelow(kAvatarCount));
        if (!people.SignIn(device, request.name)) {
            // Only a new person spends a sign-up, and does so before being created, so a refusal
            // leaves nobody behind.
            Require(signUps.Spend(host.AddressOf(connection), 1, host.Now()), Status::Denied);
            people.SignUp(device, request.name, AvatarPath(picture));
        }
    }

    // Both ways meet here. An empty name from a device with nobody to resume ends in NotFound.
    const std::optional<std::string> userId = people.Resume(device);
    if (!userId) throw Refusal(Status::NotFound);
    std::string token = tokens.Issue(TokenStore::Purpose::Social, *userId);
    host.SignedIn(connection);
    // Assigned, not emplaced, so signing in again on the same connection replaces the person.
    userByConnection[connection] = *userId;
    return {*userId, std::move(token)};
}

// Takes every request but SignIn, for which the plain overload above is the better match.
template <typename Request>
typename Request::Answer SocialService::Handle(ConnectionId connection, const Request& request) {
    const auto found = userByConnection.find(connection);
    Require(found != userByConnection.end(), Status::NotSignedIn);
    // The map keeps its entry after a SignOut, which may also have come over another connection of
    // the same person. This lookup is what makes the sign-out count for all of them.
    const std::optional<Person> user = people.FindSignedIn(found->second);
    if (!user) throw Refusal(Status::NotSignedIn);
    // Sending a request is the one call that also needs to know where it comes from.
    if constexpr (std::is_same_v<Request, SendRequest>) {
        return Answer(*user, request, std::string(host.AddressOf(connection)));
    } else {
        return Answer(*user, request);
    }
}

void SocialService::OnMessage(ConnectionId connection, std::string_view message) {
    ServeCall<SignIn, SignOut, ReadOwnProfile, ListFriends, SendRequest, ListRequests,
              DeleteRequest>(host, connection, message,
                             [&](const auto& request) { return Handle(connection, request); });
}

Done SocialService::Answer(const Person& user, const SignOut&) {
    // All social tokens of the person go, not just the one from this connection, so none of them
    // can be used for another login.
    tokens.RevokeAll(TokenStore::Purpose::Social, user.id);
    people.SignOut(user.id);
    return {};
}

Person SocialService::Answer(const Person& user, const ReadOwnProfile&) {
    return user;
}

std::vector<Person> SocialService::Answer(const Person& user, const ListFriends&) {
    return people.Others(user.id);
}

Done SocialService::Answer(const Person& user, const SendRequest& request,
                           const std::string& address) {
    const std::set<std::string> distinct(request.recipients.begin(), request.recipients.end());
    // A recipient listed twice makes the set smaller than the list: a, b, a gives 2 against 3 and
    // is Invalid.
    Require(distinct.size() == request.recipients.size() && distinct.size() <= kMaxFriends &&
                IsPlainText(request.message, kMaxMessageCharacters) &&
                IsPlainText(request.data, kMaxDataCharacters),
            Status::Invalid);
    // All recipients are checked before any request is added, so a single bad one means that
    // nobody receives it.
    for (const std::string& recipient : distinct) {
        Require(recipient != user.id && people.IsSignedIn(recipient), Status::Denied);
    }
    people.AddRequests(user.id, address, request);
    return {};
}

std::vector<ReceivedRequest> SocialService::Answer(const Person& user, const ListRequests&) {
    return people.RequestsFor(user.id);
}

Done SocialService::Answer(const Person& user, const DeleteRequest& request) {
    // The user's id goes along with the request's, and a deletion that finds nothing is reported
    // as NotFound.
    Require(people.DeleteRequest(user.id, request.id), Status::NotFound);
    return {};
}

}  // namespace server
