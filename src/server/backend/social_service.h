#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/social.h"
#include "server/service.h"
#include "server/store/social_store.h"

namespace server {

class NetworkBudget;
class TokenStore;

// The social network: people under names of their choice, all friends of one another, who send
// each other gifts and invitations.
class SocialService final : public Service {
public:
    // What it is given must outlive it. A new person spends a sign-up.
    SocialService(ServiceHost& host, Environment& environment, Database& database,
                  TokenStore& tokens, NetworkBudget& signUps)
        : host(host), tokens(tokens), signUps(signUps), people(database, environment) {}

    double CostOf(std::string_view message) const override;
    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override { userByConnection.erase(connection); }

private:
    using Person = protocol::Person;
    using Done = protocol::Done;

    protocol::SocialSession Handle(ConnectionId connection, const protocol::SignIn& request);
    template <typename Request>
    typename Request::Answer Handle(ConnectionId connection, const Request& request);

    Done Answer(const Person& user, const protocol::SignOut& request);
    Person Answer(const Person& user, const protocol::ReadOwnProfile& request);
    std::vector<Person> Answer(const Person& user, const protocol::ListFriends& request);
    // From the sender's source address.
    Done Answer(const Person& user, const protocol::SendRequest& request,
                const std::string& address);
    std::vector<protocol::ReceivedRequest> Answer(const Person& user,
                                                  const protocol::ListRequests& request);
    Done Answer(const Person& user, const protocol::DeleteRequest& request);

    ServiceHost& host;
    TokenStore& tokens;
    NetworkBudget& signUps;
    SocialStore people;
    std::map<ConnectionId, std::string> userByConnection;
};

}  // namespace server
