#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/backend.h"
#include "protocol/social.h"

namespace server {

class Database;
class Environment;
class SecretHash;

// The people of the social service, one for each device, and the requests between them.
class SocialStore {
public:
    // A newer request pushes out the oldest from the same sender beyond this many, so that nobody
    // can fill somebody else's inbox.
    static constexpr int kRequestsPerSender = 10;
    // Beyond this many in an inbox, the newest of its biggest holder gives way (see GivingWay):
    // a friend's gift survives any number of strangers' requests from a few networks.
    static constexpr int kRequestsPerRecipient = 32;
    // Beyond this many of one sender's, to whomever, its oldest go: one to each friend.
    static constexpr int kRequestsOfSender = protocol::kMaxFriends;
    static constexpr int kMaxListedRequests = 100;

    SocialStore(Database& database, Environment& environment)
        : database(database), environment(environment) {}

    // Signs the device's person in under this name. False when the device has nobody.
    bool SignIn(const SecretHash& device, const std::string& name);
    // Creates the device's person, which it must not have yet, signed in with this picture.
    void SignUp(const SecretHash& device, const std::string& name, const std::string& pictureUrl);
    // The id of the device's person, who counts as seen now, unless nobody is signed in there.
    std::optional<std::string> Resume(const SecretHash& device);
    void SignOut(const std::string& userId);

    std::optional<protocol::Person> FindSignedIn(const std::string& userId);
    bool IsSignedIn(const std::string& userId);
    // Everybody else who is signed in, most recently seen first.
    std::vector<protocol::Person> Others(const std::string& userId);

    // From the sender's source address.
    void AddRequests(const std::string& sender, const std::string& address,
                     const protocol::SendRequest& request);
    // Oldest first.
    std::vector<protocol::ReceivedRequest> RequestsFor(const std::string& recipient);
    // False when the recipient has no such request.
    bool DeleteRequest(const std::string& recipient, const std::string& requestId);

private:
    void MakeRoomIn(const std::string& recipient);

    Database& database;
    Environment& environment;
};

}  // namespace server
