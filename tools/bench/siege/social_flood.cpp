#include <algorithm>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/backend.h"
#include "protocol/envelope.h"
#include "protocol/social.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Call;
using protocol::Encode;

// The longest texts that each call takes.
constexpr std::size_t kParameterCharacters = 200;
constexpr std::size_t kReasonCharacters = 500;
constexpr std::size_t kMessageCharacters = 140;
constexpr std::size_t kDataCharacters = 64;

struct Account {
    std::string playerId;
    std::string userId;
};

// A person of the social service, and the account that its sign-in gives it, which costs one
// sign-up. Answers the connection that the flood goes on.
std::unique_ptr<support::BareSocket> SignUp(const Origin& origin, std::size_t number,
                                            SocialFlood flood, Account& account) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    const std::string device = "social-flood-" + std::to_string(number);
    auto social = Connect(origin, protocol::kSocialPath, deadline);
    const protocol::SocialSession session =
        Ask(*social, protocol::SignIn{device, "Flood " + std::to_string(number)}, deadline);
    account.userId = session.userId;
    if (flood == SocialFlood::Requests) return social;
    auto backend = Connect(origin, protocol::kBackendPath, deadline);
    account.playerId = Ask(*backend, protocol::SocialLogin{session.token}, deadline).playerId;
    return backend;
}

class Flood {
public:
    Flood(SocialFlood kind, const std::vector<Account>& accounts)
        : kind(kind), accounts(accounts) {}

    // The next call of the account that the member signed in as.
    std::string Next(std::size_t number) {
        const std::uint32_t id = ++lastCall;
        const Account& self = accounts[number];
        const Account& other =
            accounts[(number + 1 + id % (accounts.size() - 1)) % accounts.size()];
        switch (kind) {
            case SocialFlood::Invitations:
                return Encode(Call<protocol::RunScript>{
                    id,
                    {std::string(protocol::kChallengeScript),
                     {{"TargetId", accounts[(number + 1) % accounts.size()].playerId},
                      {"Message", std::string(kParameterCharacters, 'm')},
                      {"Title", std::string(kParameterCharacters, 't')},
                      {"RoomId", self.playerId + "_" +
                                     accounts[(number + 1) % accounts.size()].playerId + "_" +
                                     std::to_string(id)}}}});
            case SocialFlood::Reports:
                return Encode(Call<protocol::FileReport>{
                    id, {other.playerId, std::string(kReasonCharacters, 'r')}});
            case SocialFlood::Requests:
                break;
        }
        std::vector<std::string> recipients;
        for (std::size_t offset = 1;
             offset < accounts.size() && recipients.size() < protocol::kMaxFriends; ++offset) {
            recipients.push_back(accounts[(number + offset) % accounts.size()].userId);
        }
        return Encode(Call<protocol::SendRequest>{
            id,
            {std::move(recipients), std::string(kMessageCharacters, 'g'),
             std::string(kDataCharacters, 'd')}});
    }

private:
    SocialFlood kind;
    const std::vector<Account>& accounts;
    std::uint32_t lastCall = 0;
};

}  // namespace

SocialFloodResult RunSocialFlood(const Target& target, const Addresses& addresses, SocialFlood kind,
                                 const SocialFloodPlan& plan) {
    const Clock::time_point start = Clock::now();
    SocialFloodResult result;
    Swarm swarm(target.port, 250ms);
    std::vector<Account> accounts;
    std::vector<std::unique_ptr<support::BareSocket>> sockets;
    for (std::size_t number = 0; number < plan.accounts && Clock::now() < start + plan.length;
         ++number) {
        try {
            Account account;
            sockets.push_back(SignUp({target.port, addresses[number]}, number, kind, account));
            accounts.push_back(std::move(account));
        } catch (const Refused&) {
            ++result.failed;
        }
    }
    result.accounts = accounts.size();
    if (accounts.size() < 2) return result;

    Flood flood(kind, accounts);
    const Swarm::Handlers handlers = {
        .upgraded = {},
        .message =
            [&](Swarm::Member& member, std::string_view bytes) {
                const std::optional<protocol::Reply> reply =
                    protocol::Decode<protocol::Reply>(bytes);
                if (!reply) return;
                ++(reply->status == protocol::Status::Ok ? result.answered : result.refused);
                swarm.Send(member, flood.Next(member.tag));
            },
        .ended = [&](Swarm::Member&) { ++result.lost; }};
    for (std::size_t number = 0; number < sockets.size(); ++number) {
        Swarm::Member& member = swarm.Adopt(std::move(sockets[number]), handlers, number);
        for (std::size_t count = 0; count < plan.window; ++count) {
            swarm.Send(member, flood.Next(number));
        }
    }
    swarm.Every(protocol::kKeepAliveInterval, [&swarm] {
        swarm.ForEach(
            [&swarm](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
    });
    KeepMostResident(swarm, target.server, result.mostResident);
    swarm.RunUntil(start + plan.length);
    return result;
}

}  // namespace siege
