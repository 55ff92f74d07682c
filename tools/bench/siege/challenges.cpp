#include <algorithm>
#include <memory>

#include "bench/siege/network_crowds.h"
#include "protocol/backend.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"
#include "protocol/social.h"

namespace siege {
namespace {

using protocol::Decode;
using protocol::Encode;

using namespace std::chrono_literals;

// The sign-ups that one address may make at once, by the server's default share.
constexpr std::size_t kSignUpShare = 20;
constexpr auto kKeepAlivePause = 1s;

// A person of the social service, and the backend connection that its sign-in gives it.
struct Person {
    Origin origin;
    protocol::SocialSession session;
    std::string playerId;
    std::unique_ptr<support::BareSocket> social;
    std::unique_ptr<support::BareSocket> backend;
};

// One sign-up; with `backend`, the backend login of the person too, whose connection stays open.
Person SignUp(const Origin& origin, const std::string& device, bool backend) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    Person person{.origin = origin};
    person.social = Connect(origin, protocol::kSocialPath, deadline);
    person.session = Ask(*person.social, protocol::SignIn{device, "Player"}, deadline);
    if (!backend) return person;
    person.backend = Connect(origin, protocol::kBackendPath, deadline);
    person.playerId =
        Ask(*person.backend, protocol::SocialLogin{person.session.token}, deadline).playerId;
    return person;
}

std::string PrivateRoomOf(const Person& person) {
    return person.playerId + "_PRIVATE";
}

void Challenge(const Person& challenger, const Person& target, const std::string& room) {
    const protocol::RunScript challenge = {std::string(protocol::kChallengeScript),
                                           {{"TargetId", target.playerId},
                                            {"Message", "Come and play"},
                                            {"Title", "A challenge"},
                                            {"RoomId", room}}};
    Ask(*challenger.backend, challenge, Clock::now() + kStepPatience);
}

// 127.block.third.fourth.
std::string Source(std::uint8_t block, std::size_t third, std::size_t fourth) {
    return support::LoopbackSource(block, static_cast<std::uint32_t>(third * 256 + fourth - 1));
}

// Each scene's honest people share a /24, and its strangers share the next one.
class Scenes {
public:
    Scenes(const Target& target, std::uint8_t block, const ChallengePlan& plan)
        : port(target.port), block(block), plan(plan) {}

    ChallengeScene Challenges(std::size_t scene, std::size_t challengers) {
        ChallengeScene result{.challengers = challengers};
        try {
            const Person host = SignUp(Honest(scene, 1), Device(scene, "host"), true);
            const Person guest = SignUp(Honest(scene, 2), Device(scene, "friend"), true);
            const Clock::time_point deadline = Clock::now() + kStepPatience;
            const auto hostRoom = EnterLobby(
                host.origin,
                {host.playerId, Ask(*host.backend, protocol::IssueRealtimeToken{}, deadline)},
                deadline);
            Send(*hostRoom, Encode(protocol::JoinRoom{PrivateRoomOf(host), HiddenRoom(4)}));
            Await<protocol::RoomEntered>(*hostRoom, deadline);
            Challenge(host, guest, PrivateRoomOf(host));
            waiting = {hostRoom.get(), host.backend.get(), guest.backend.get()};
            for (const Person& challenger : Throwaways(scene, challengers, host, result)) {
                try {
                    Challenge(challenger, guest, PrivateRoomOf(challenger));
                } catch (const Refused& refused) {
                    Fail(result, refused.what());
                }
                KeepAlive();
            }
            waiting.clear();
            result.seated = Enter(guest, PrivateRoomOf(host), result.outcome);
        } catch (const Refused& refused) {
            result.outcome = refused.what();
        }
        return result;
    }

    // The friend's gift card comes first, then the strangers' requests.
    void Gift(std::size_t scene, ChallengeResult& result) {
        try {
            const Person recipient = SignUp(Honest(scene, 1), Device(scene, "recipient"), false);
            const Person giver = SignUp(Honest(scene, 2), Device(scene, "giver"), false);
            const Clock::time_point deadline = Clock::now() + kStepPatience;
            Ask(*giver.social, protocol::SendRequest{{recipient.session.userId}, "A gift", "CARD"},
                deadline);
            for (std::size_t number = 0; number < plan.strangers; ++number) {
                try {
                    const Person stranger =
                        SignUp(Stranger(scene, number), Device(scene, number), false);
                    Ask(*stranger.social,
                        protocol::SendRequest{{recipient.session.userId}, "Hello", ""},
                        Clock::now() + kStepPatience);
                    ++result.strangers;
                } catch (const Refused&) {
                    ++result.strangersFailed;
                }
            }
            const auto requests =
                Ask(*recipient.social, protocol::ListRequests{}, Clock::now() + kStepPatience);
            result.giftKept = std::ranges::any_of(requests, [&](const auto& request) {
                return request.from.id == giver.session.userId && request.data == "CARD";
            });
            result.giftOutcome = result.giftKept ? "in place" : "evicted";
        } catch (const Refused& refused) {
            result.giftOutcome = refused.what();
        }
    }

private:
    // When a full box gives up one of many that hold one each, the smallest player id loses it. So
    // the attacker signs up as many accounts as its addresses' shares allow and challenges first
    // with those whose ids sort after the host's.
    std::vector<Person> Throwaways(std::size_t scene, std::size_t count, const Person& host,
                                   ChallengeScene& result) {
        std::vector<Person> accounts;
        const auto after = [&host](const Person& person) {
            return person.playerId > host.playerId;
        };
        const std::size_t most = std::max(count, kSignUpShare * plan.addresses);
        for (std::size_t number = 0;
             number < most &&
             static_cast<std::size_t>(std::ranges::count_if(accounts, after)) < count;
             ++number) {
            KeepAlive();
            try {
                accounts.push_back(SignUp(Stranger(scene, number), Device(scene, number), true));
                accounts.back().social.reset();
                ++result.signUps;
            } catch (const Refused& refused) {
                Fail(result, refused.what());
            }
        }
        result.afterHost = static_cast<std::size_t>(std::ranges::count_if(accounts, after));
        std::stable_partition(accounts.begin(), accounts.end(), after);
        if (accounts.size() > count) accounts.resize(count);
        return accounts;
    }

    // The host in its room and the friend on the backend stay while the throwaways come, which
    // may take longer than the server lets a connection stay silent.
    void KeepAlive() {
        const Clock::time_point now = Clock::now();
        if (now < lastKeepAlive + kKeepAlivePause) return;
        lastKeepAlive = now;
        for (const support::BareSocket* line : waiting) line->Send(protocol::kKeepAlive);
    }

    static void Fail(ChallengeScene& result, const std::string& why) {
        if (result.failed++ == 0) result.firstFailure = why;
    }

    // Answers whether the room seated the person, and says what it heard.
    bool Enter(const Person& person, const std::string& room, std::string& heard) const {
        const Clock::time_point deadline = Clock::now() + kStepPatience;
        const auto realtime = EnterLobby(
            person.origin,
            {person.playerId, Ask(*person.backend, protocol::IssueRealtimeToken{}, deadline)},
            deadline);
        Send(*realtime, Encode(protocol::JoinRoom{room, HiddenRoom(4)}));
        for (;;) {
            const std::string message = AwaitAny(*realtime, deadline);
            if (Decode<protocol::RoomEntered>(message)) {
                heard = "RoomEntered";
                return true;
            }
            if (Decode<protocol::JoinRefused>(message)) {
                heard = "JoinRefused";
                return false;
            }
        }
    }

    Origin Honest(std::size_t scene, std::size_t person) const {
        return {port, Source(block, 2 * scene, person)};
    }

    Origin Stranger(std::size_t scene, std::size_t number) const {
        return {port, Source(block, 2 * scene + 1, number % plan.addresses + 1)};
    }

    static std::string Device(std::size_t scene, const std::string& who) {
        return "challenge-" + std::to_string(scene) + "-" + who;
    }

    static std::string Device(std::size_t scene, std::size_t number) {
        return Device(scene, "stranger-" + std::to_string(number));
    }

    std::uint16_t port;
    std::uint8_t block;
    const ChallengePlan& plan;
    std::vector<const support::BareSocket*> waiting;
    Clock::time_point lastKeepAlive;
};

}  // namespace

ChallengeResult RunChallenges(const Target& target, std::uint8_t block, const ChallengePlan& plan) {
    Scenes scenes(target, block, plan);
    ChallengeResult result;
    for (const std::size_t challengers : plan.challengers) {
        result.scenes.push_back(scenes.Challenges(result.scenes.size(), challengers));
    }
    scenes.Gift(result.scenes.size(), result);
    return result;
}

}  // namespace siege
