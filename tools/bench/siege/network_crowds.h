#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/siege/app_players.h"
#include "bench/siege/crowds.h"

namespace CLI {
class App;
}

// Crowds that spread what they take over many addresses and networks, or over many throwaway
// accounts of a few addresses, so that a share of one address or one account alone does not stop
// them. Each prints its own lines.
namespace siege {

// Squatters whose master never opens its room. One of them always holds a fresh room that counts
// down, which it leaves before the countdown ends while nobody comes, so that it is never barred;
// once players have come, it holds them until the server ends the room, and the next address takes
// the bait. Beside them, honest players press START as the app does. Over IPv4 the addresses are
// spread over a few /24s, several in each; over IPv6 each is a /64 of one /48 on lo.
struct SquatRotationPlan {
    std::size_t addresses = 60;
    std::size_t blocks = 3;    // The /24s that the IPv4 addresses share.
    std::size_t networks = 8;  // The /64s of the IPv6 variant.
    std::size_t honest = 3;
    Clock::duration length = std::chrono::minutes(10);
};
struct SquatRotationResult {
    std::size_t squatters = 0;  // That logged in.
    std::size_t addressesUsed = 0;
    std::size_t roomsSquatted = 0;    // Taken as master.
    std::size_t caught = 0;           // Of them, rooms that others came into.
    std::size_t landedElsewhere = 0;  // In a room of another master, which they left.
    std::size_t refused = 0;          // JoinRefused.
    std::size_t unanswered = 0;       // JoinRoom or LeaveRoom, after which the squatter hung up.
    std::size_t handedOn = 0;         // Squatted rooms whose master became another member.
    std::size_t ended = 0;  // RoomLeft unasked: the room ended, or the squatter was sent out.
    AppPlayers::Figures honest;
};
SquatRotationResult RunSquatRotation(const Target& target, const std::vector<std::string>& sources,
                                     const std::vector<std::string>& honestSources,
                                     const SquatRotationPlan& plan);

// A host opens its private room and challenges a friend to it. Then throwaway accounts, all from a
// few addresses, each challenge the friend once to a room of their own, and the friend enters the
// host's room. The accounts are picked as an attacker who knows how a full box chooses would.
// Apart, a friend's gift card and then strangers' requests, one each, reach a player who reads its
// requests.
struct ChallengePlan {
    std::vector<std::size_t> challengers = {8, 40};  // One scene for each.
    std::size_t addresses = 2;                       // Of the throwaway accounts of each scene.
    std::size_t strangers = 32;                      // That send a request after the gift card.
};
struct ChallengeScene {
    std::size_t challengers = 0;
    std::size_t signUps = 0;    // Of throwaway accounts, some of which are left out.
    std::size_t afterHost = 0;  // Of them, those whose player ids sort after the host's.
    std::size_t failed = 0;     // Sign-ups or challenges refused.
    std::string firstFailure;
    bool seated = false;  // The friend entered the host's room.
    std::string outcome;  // What the friend heard, or where the scene failed.
};
struct ChallengeResult {
    std::vector<ChallengeScene> scenes;
    std::size_t strangers = 0;  // Whose request was sent.
    std::size_t strangersFailed = 0;
    bool giftKept = false;
    std::string giftOutcome;
};
ChallengeResult RunChallenges(const Target& target, std::uint8_t block, const ChallengePlan& plan);

// Addresses that each sign up as fast as their share lets them, trying again a second after each
// refusal, while new honest players sign up from fresh addresses now and then. With IPv6, some of
// the addresses are /64s of one /48 on lo.
struct SignUpPlan {
    std::size_t addresses = 300;
    std::size_t networks = 200;  // Of the addresses, the /64s of one /48, when lo takes them.
    Clock::duration honestPause = std::chrono::seconds(2);
    Clock::duration length = std::chrono::minutes(5);
};
struct SignUpResult {
    std::size_t addresses = 0;  // That connected.
    std::size_t networks = 0;   // Of them, the /64s.
    std::size_t taken = 0;
    std::size_t denied = 0;
    std::size_t honest = 0;
    std::size_t honestAccepted = 0;
    std::size_t honestDenied = 0;
    std::size_t honestFailed = 0;  // Otherwise, such as by a refused connection.
    std::string firstHonestFailure;
};
SignUpResult RunSignUps(const Target& target, std::uint8_t block,
                        const std::vector<std::string>& networks, const SignUpPlan& plan);

struct NetworkPlans {
    SquatRotationPlan rotation;
    ChallengePlan challenges;
    SignUpPlan signUps;
};

// How the driver runs one of them: the name that --crowds takes, the title of its lines, and the
// crowd, which prints its lines.
struct NetworkCrowd {
    std::string key;
    std::string title;
    bool ipv6 = false;  // Whether the server must listen on IPv6 too.
    std::function<void(const Target& target, const NetworkPlans& plans)> run;
};
const std::vector<NetworkCrowd>& NetworkCrowds();
// Whether any of those crowds would come over IPv6, on a host that speaks it.
bool NeedsIpv6(const std::vector<std::string>& crowds);
void AddNetworkOptions(CLI::App& app, NetworkPlans& plans);

}  // namespace siege
