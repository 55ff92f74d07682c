#include <fmt/core.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "bench/siege/crowds.h"
#include "bench/siege/network_crowds.h"
#include "bench/siege/ways_in.h"
#include "bench/siege/witness.h"
#include "support/program.h"
#include "support/temporary_folder.h"

// Starts baloot-server on loopback and sends hostile crowds at it one after another, while an
// honest player logs in and measures its keep-alives. Prints one line for each figure.
namespace {

using namespace std::chrono_literals;
using siege::Clock;
using siege::ResidentMegabytes;

// Spared for the honest player, the crowds' set-up steps and the driver itself.
constexpr std::size_t kSpareDescriptors = 500;
// Lets the server settle between two crowds.
constexpr auto kPauseBetweenCrowds = 3s;
constexpr auto kQuietLength = 5s;
// A crowd that is over sooner, such as the throwaway rooms, leaves what it did behind: the honest
// player goes on counting for this long in all.
constexpr auto kShortestWindow = 5s;
constexpr int kLongestCrowdSeconds = 300;

// Each crowd's addresses are 127.N.0.1 and on; the honest player's is its own.
constexpr std::uint8_t kHonestBlock = 200;
enum Block : std::uint8_t {
    kIdle = 10,
    kFlood,
    kRooms,
    kSquat,
    kNotices,
    kHeldMoves,
    kOutboxes,
    kInvitations,
    kReports,
    kRequests,
    kStutter,
    kConnectionFlood,
    kChurn,
    kMatchmaking,
};
// The crowds at the server's ways in.
enum WaysInBlock : std::uint8_t { kHandshakes = 40, kKeepAlives, kSignedIn, kStrangers };

// The crowds of people of the social service, each from addresses of its own, since their
// sign-ups use up the addresses' budgets.
struct SocialCrowd {
    const char* name;
    siege::SocialFlood kind;
    Block block;
};
constexpr SocialCrowd kSocialCrowds[] = {
    {"invitations", siege::SocialFlood::Invitations, kInvitations},
    {"reports", siege::SocialFlood::Reports, kReports},
    {"requests", siege::SocialFlood::Requests, kRequests},
};

struct Plan {
    std::vector<std::string> crowds = {
        "idle",        "flood",    "rooms",      "squat",       "matchmaking", "notices",
        "moves",       "outboxes", "reports",    "requests",    "invitations", "stutter",
        "connections", "churn",    "handshakes", "keep-alives", "signed-in",   "strangers"};
    std::size_t addresses = 16;
    siege::IdlePlan idle;
    siege::FloodPlan flood;
    siege::RoomsPlan rooms;
    siege::SquatPlan squat;
    siege::MatchmakingPlan matchmaking;
    siege::NoticePlan notices;
    siege::HeldMovesPlan heldMoves;
    siege::OutboxPlan outboxes;
    siege::SocialFloodPlan invitations{.length = std::chrono::seconds(180)};
    siege::SocialFloodPlan reports;
    siege::SocialFloodPlan requests;
    siege::StutterPlan stutter;
    siege::ConnectionFloodPlan connectionFlood;
    siege::ChurnPlan churn;
    siege::HandshakeFloodPlan handshakes;
    siege::FleetPlan keepAlives;
    siege::FleetPlan signedIn = {
        .addresses = 312, .keepAlivesAtOnce = 1, .period = protocol::kKeepAliveInterval};
    siege::StrangersPlan strangers;
    siege::NetworkPlans networks;
    std::vector<std::string> serverArguments;
};

// A process that has ended but not been waited for is a zombie, state Z.
bool Alive(pid_t process) {
    std::string stat;
    std::getline(std::ifstream(fmt::format("/proc/{}/stat", process)), stat);
    const std::size_t state = stat.rfind(')');
    return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

double Milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

double Seconds(Clock::duration time) {
    return std::chrono::duration<double>(time).count();
}

std::string DescribeLogins(const siege::HonestFigures& figures) {
    if (figures.logins == 0) return "login FAILED (none was tried)";
    if (!figures.failures.empty()) {
        return fmt::format("login FAILED ({} of {} logins failed, the first: {})",
                           figures.failures.size(), figures.logins, figures.failures.front());
    }
    return fmt::format("login {:.3f} s (slowest of {})",
                       Seconds(std::ranges::max(figures.loginTimes)), figures.logins);
}

std::string DescribeHealth(const siege::HonestFigures& figures) {
    const std::size_t tried = figures.healthTimes.size() + figures.healthFailures;
    if (tried == 0) return "/health FAILED (none was tried)";
    if (figures.healthFailures != 0) {
        return fmt::format("/health FAILED ({} of {} unanswered)", figures.healthFailures, tried);
    }
    return fmt::format("/health {:.3f} s (slowest of {})",
                       Seconds(std::ranges::max(figures.healthTimes)), tried);
}

std::string DescribeKeepAlives(siege::HonestFigures figures) {
    if (figures.echoes.empty()) {
        return fmt::format("keep-alive FAILED (no keep-alive connection, {} attempts failed)",
                           figures.reconnectFailures);
    }
    std::ranges::sort(figures.echoes);
    const auto percentile = [&](std::size_t percent) {
        return Milliseconds(figures.echoes[(figures.echoes.size() - 1) * percent / 100]);
    };
    const std::string counts =
        fmt::format("median {:.2f} ms, max {:.1f} ms, {} of {} unanswered", percentile(50),
                    percentile(100), figures.unanswered, figures.echoes.size());
    if (figures.connectionsLost > 0) {
        return fmt::format("keep-alive FAILED ({} connections lost; p99 {:.1f} ms, {})",
                           figures.connectionsLost, percentile(99), counts);
    }
    return fmt::format("keep-alive p99 {:.2f} ms ({})", percentile(99), counts);
}

class Siege {
public:
    explicit Siege(const Plan& plan) : Siege(plan, siege::ReserveDescriptors()) {}
    Siege(const Plan& plan, siege::Descriptors limits)
        : plan(plan), descriptors(limits.own), given(limits.given) {
        Start();
    }

    void Run() {
        Measure("quiet server", [] { std::this_thread::sleep_for(kQuietLength); });
        std::map<std::string, std::function<void()>> crowds = {
            {"idle", [this] { Idle(); }},
            {"flood", [this] { Flood(); }},
            {"rooms", [this] { Rooms(); }},
            {"squat", [this] { Squat(); }},
            {"matchmaking", [this] { Matchmaking(); }},
            {"notices", [this] { Notices(); }},
            {"moves", [this] { HeldMoves(); }},
            {"outboxes", [this] { Outboxes(); }},
            {"invitations", [this] { Social(kSocialCrowds[0], plan.invitations); }},
            {"reports", [this] { Social(kSocialCrowds[1], plan.reports); }},
            {"requests", [this] { Social(kSocialCrowds[2], plan.requests); }},
            {"stutter", [this] { Stutter(); }},
            {"connections", [this] { ConnectionFlood(); }},
            {"churn", [this] { Churn(); }},
            {"handshakes", [this] { HandshakeFlood(); }},
            {"keep-alives", [this] { KeepAliveFlood(); }},
            {"signed-in", [this] { SignedIn(); }},
            {"strangers", [this] { Strangers(); }},
        };
        for (const siege::NetworkCrowd& crowd : siege::NetworkCrowds()) {
            crowds.emplace(crowd.key, [this, &crowd] {
                Measure(crowd.title, [&] { crowd.run(target, plan.networks); });
            });
        }
        for (const std::string& crowd : plan.crowds) crowds.at(crowd)();
        if (!serverEnded) fmt::print("server: up through every crowd\n");
    }

private:
    // On the same data, when the server has ended, so that the later crowds still tell something.
    void Start() {
        witness.reset();
        server = std::make_unique<siege::SiegedServer>(setting, given, certificate.get(),
                                                       ServerArguments());
        target = {server->AwaitAddress().port, server->Id()};
        honest = {.port = target.port,
                  .source = support::LoopbackSource(kHonestBlock, 0),
                  .tls = setting.tls ? &certificate->Trust() : nullptr};
        witness = std::make_unique<siege::Witness>(honest);
    }

    std::vector<std::string> ServerArguments() const {
        // A crowd over IPv6 comes from addresses on lo, to ::1.
        const char* listen = siege::NeedsIpv6(plan.crowds) ? "[::]:0" : "127.0.0.1:0";
        std::vector<std::string> arguments = {"--listen", listen, "--data-dir", data.Path()};
        arguments.insert(arguments.end(), plan.serverArguments.begin(), plan.serverArguments.end());
        return arguments;
    }

    siege::Addresses AddressesOf(Block block) const { return {block, plan.addresses}; }

    // Runs the crowd while the honest player counts, and says how that went.
    void Measure(const std::string& name, const std::function<void()>& crowd) {
        if (!Alive(target.server)) {
            fmt::print("server: started again for the {}\n", name);
            Start();
        }
        std::this_thread::sleep_for(kPauseBetweenCrowds);
        witness->Begin();
        const Clock::time_point start = Clock::now();
        const std::optional<Clock::duration> relayBefore = siege::RelayCpuTime(target.server);
        try {
            crowd();
        } catch (const std::exception& error) {
            fmt::print("{} crowd: FAILED ({})\n", name, error.what());
        }
        std::this_thread::sleep_until(start + kShortestWindow);
        const std::optional<Clock::duration> relayAfter = siege::RelayCpuTime(target.server);
        const Clock::duration window = Clock::now() - start;
        const siege::HonestFigures figures = witness->End();
        fmt::print("{}: {}, {}, {}\n", name, DescribeLogins(figures), DescribeKeepAlives(figures),
                   DescribeHealth(figures));
        if (relayBefore && relayAfter) {
            fmt::print("relay thread during the {}: {:.0f} % of a core\n", name,
                       100 * Seconds(*relayAfter - *relayBefore) / Seconds(window));
        }
        if (!Alive(target.server)) {
            serverEnded = true;
            const int code = server->Wait();
            fmt::print("server: ended during the {}, {} {}: {}\n", name,
                       code > 128 ? "by signal" : "with exit code", code > 128 ? code - 128 : code,
                       LastLine(server->Output()));
            fmt::print(stderr, "The server's last words:\n{}\n", Tail(server->Output()));
        }
        std::fflush(stdout);
    }

    static std::string Tail(const std::string& text) {
        constexpr std::size_t kTailBytes = 8000;
        return text.size() > kTailBytes ? text.substr(text.size() - kTailBytes) : text;
    }

    static std::string LastLine(const std::string& text) {
        const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }

    void Idle() {
        siege::IdlePlan idle = plan.idle;
        idle.connections = std::min(idle.connections, descriptors - kSpareDescriptors);
        Measure("idle connections", [&] {
            const siege::IdleResult result =
                siege::RunIdleConnections(target, {kIdle, idle.addresses}, honest, idle);
            const siege::Swarm::Tally& tally = result.tally;
            fmt::print(
                "idle connections crowd: {} open at most from {} addresses, {} opened, {} connects "
                "failed, {} upgrades refused, {} ended by the server, in {:.0f} s\n",
                tally.mostOpen, idle.addresses, tally.opened, tally.unopened, tally.refused,
                tally.ended, Seconds(idle.length));
            fmt::print("idle connections: /health answered {} of {}\n", result.healthAnswered,
                       idle.healthProbes);
        });
    }

    void Flood() {
        Measure("request flood", [&] {
            const siege::FloodResult result =
                siege::RunRequestFlood(target, AddressesOf(kFlood), plan.flood);
            fmt::print(
                "request flood crowd: {} accounts, {} connections signed in ({} at most open, {} "
                "connects failed, {} ended by the server), {} costly calls answered ({:.0f} MB), "
                "{} "
                "refused, in {:.0f} s\n",
                result.accounts, result.signedIn, result.tally.mostOpen, result.tally.unopened,
                result.tally.ended, result.answered, static_cast<double>(result.answerBytes) / 1e6,
                result.refused, Seconds(plan.flood.length));
        });
    }

    void Rooms() {
        std::optional<double> before;
        Measure("throwaway rooms", [&] {
            before = ResidentMegabytes(target.server);
            const siege::RoomsResult result =
                siege::RunThrowawayRooms(target, AddressesOf(kRooms), plan.rooms);
            fmt::print(
                "throwaway rooms crowd: {} accounts opened a room, {} failed{}, {} of {} moves "
                "stored ({:.0f} MiB), in {:.1f} s\n",
                result.accounts, result.failed,
                result.failed ? " (the first: " + result.firstFailure + ")" : "",
                result.movesStored, result.movesSent,
                static_cast<double>(result.storedBytes) / (1024 * 1024), Seconds(result.took));
        });
        const std::optional<double> after = ResidentMegabytes(target.server);
        if (!after || !Alive(target.server)) {
            fmt::print("resident memory after throwaway rooms: FAILED (the server has ended)\n");
        } else {
            fmt::print("resident memory after throwaway rooms: {:.0f} MB ({:.0f} MB before them)\n",
                       *after, before.value_or(0));
        }
    }

    void Squat() {
        Measure("squatted room", [&] {
            const siege::SquatResult result =
                siege::RunSquattedRoom(target, AddressesOf(kSquat), honest, plan.squat);
            fmt::print("squatted room crowd: {} squatters took {} rooms as master, in {:.0f} s\n",
                       result.squatters, result.roomsTaken, Seconds(plan.squat.length));
            if (result.startsAnswered == 0) {
                fmt::print("squatted room: FAILED (none of {} starts was answered)\n",
                           result.starts);
            } else {
                fmt::print("squatted room: {} of {} starts seated there ({} answered)\n",
                           result.seatedWithSquatter, result.starts, result.startsAnswered);
            }
        });
    }

    void Notices() {
        Measure("notice flood", [&] {
            const siege::NoticeResult result =
                siege::RunNoticeFlood(target, AddressesOf(kNotices), honest, plan.notices);
            fmt::print(
                "notice flood crowd: {} senders at {} KiB/s each, {:.0f} MB sent, {} senders lost; "
                "the honest member read {:.1f} MB at {} KiB/s\n",
                result.senders, plan.notices.bytesPerSecond / 1024,
                static_cast<double>(result.sentBytes) / 1e6, result.sendersLost,
                static_cast<double>(result.readBytes) / 1e6,
                plan.notices.readBytesPerSecond / 1024);
            if (result.senders == 0) {
                fmt::print("notice flood: FAILED (no sender reached the room)\n");
            } else if (result.honestDropped) {
                fmt::print("notice flood: honest member dropped after {:.1f} s\n",
                           Seconds(*result.honestDropped));
            } else {
                fmt::print("notice flood: honest member kept for {:.0f} s\n",
                           Seconds(plan.notices.length));
            }
        });
    }

    void HeldMoves() {
        Measure("held moves", [&] {
            const siege::HeldMovesResult result = siege::RunHeldMoves(
                target, {kHeldMoves, plan.heldMoves.addresses}, honest, plan.heldMoves);
            fmt::print(
                "held moves crowd: {} accounts of {} addresses hold a room, {} failed{}, {} moves "
                "stored ({:.0f} MiB), {} holders lost\n",
                result.accounts, plan.heldMoves.addresses, result.failed,
                result.failed ? " (the first: " + result.firstFailure + ")" : "",
                result.movesStored, static_cast<double>(result.storedBytes) / (1024 * 1024),
                result.holdersLost);
            if (!result.gameFailure.empty()) {
                fmt::print("held moves: FAILED ({})\n", result.gameFailure);
            } else {
                fmt::print(
                    "held moves: honest game opened {} of 4 and moved {} of 4 in {:.0f} ms\n",
                    result.openingReceived, result.moveReceived, Milliseconds(result.gameTook));
            }
        });
    }

    void Stutter() {
        Measure("stutter", [&] {
            const siege::StutterResult result =
                siege::RunStutter(target, AddressesOf(kStutter), plan.stutter);
            fmt::print("stutter crowd: {} empty pieces of one message sent\n", result.frames);
            if (result.closedAfter) {
                fmt::print("stutter: closed after {:.3f} s\n", Seconds(*result.closedAfter));
            } else {
                fmt::print("stutter: FAILED (still open after {:.0f} s)\n",
                           Seconds(plan.stutter.length));
            }
        });
    }

    void Outboxes() {
        Measure("unread outboxes", [&] {
            const siege::OutboxResult result = siege::RunUnreadOutboxes(
                target, {kOutboxes, plan.outboxes.addresses}, plan.outboxes);
            fmt::print(
                "unread outboxes crowd: {} members of {} addresses that never read, {} failed{}, "
                "{} changes of their rooms, {} members lost\n",
                result.nonReaders, plan.outboxes.addresses, result.failed,
                result.failed ? " (the first: " + result.firstFailure + ")" : "", result.changes,
                result.membersLost);
            fmt::print("resident memory with unread outboxes: {:.0f} MB at most\n",
                       result.mostResident);
        });
    }

    // What the database's files take, its log included.
    double DatabaseMegabytes() const {
        std::uintmax_t bytes = 0;
        for (const auto& file : std::filesystem::directory_iterator(data.Path())) {
            if (file.path().filename().string().starts_with("accounts.db")) {
                bytes += file.file_size();
            }
        }
        return static_cast<double>(bytes) / 1e6;
    }

    void Social(const SocialCrowd& crowd, const siege::SocialFloodPlan& social) {
        const double before = DatabaseMegabytes();
        Measure(crowd.name, [&] {
            const siege::SocialFloodResult result =
                siege::RunSocialFlood(target, {crowd.block, social.addresses}, crowd.kind, social);
            fmt::print(
                "{} crowd: {} people of {} addresses ({} failed), {} calls answered, {} refused, "
                "{} connections lost, in {:.0f} s\n",
                crowd.name, result.accounts, social.addresses, result.failed, result.answered,
                result.refused, result.lost, Seconds(social.length));
            fmt::print("resident memory with {}: {:.0f} MB at most\n", crowd.name,
                       result.mostResident);
        });
        fmt::print("accounts.db growth with {}: {:.1f} MB\n", crowd.name,
                   DatabaseMegabytes() - before);
    }

    void ConnectionFlood() {
        Measure("connection flood", [&] {
            const siege::Origin prober{target.port, support::LoopbackSource(kHonestBlock, 1)};
            siege::ConnectionFloodResult result = siege::RunConnectionFlood(
                target, AddressesOf(kConnectionFlood), prober, plan.connectionFlood);
            fmt::print(
                "connection flood crowd: {} connects from one address, {} failed, in {:.0f} s\n",
                result.connects, result.failed, Seconds(plan.connectionFlood.length));
            if (result.health.empty()) {
                fmt::print("connection flood: health FAILED (none of {} fetches came through)\n",
                           result.healthFailures);
                return;
            }
            std::ranges::sort(result.health);
            fmt::print("connection flood: health p99 {:.1f} ms (max {:.1f} ms, {} of {} failed)\n",
                       Milliseconds(result.health[(result.health.size() - 1) * 99 / 100]),
                       Milliseconds(result.health.back()), result.healthFailures,
                       result.health.size() + result.healthFailures);
        });
    }

    void Matchmaking() {
        Measure("matchmaking", [&] {
            const siege::MatchmakingPlan& crowd = plan.matchmaking;
            const siege::MatchmakingResult result = siege::RunMatchmaking(
                target, {kMatchmaking, crowd.squatters + crowd.honest}, crowd);
            fmt::print(
                "matchmaking crowd: {} squatters, their accomplices came into rooms {} times, "
                "beside {} honest players who press START as the app does, in {:.0f} s\n",
                result.squatters, result.comings, result.honest, Seconds(crowd.length));
            if (result.deals == 0) {
                fmt::print("matchmaking: FAILED (no honest player was dealt a game)\n");
            } else {
                fmt::print(
                    "matchmaking: {} of {} honest players dealt, {} deals, the longest wait {:.1f} "
                    "s from START to the deal, {} rooms given up\n",
                    result.dealtPlayers, result.honest, result.deals, Seconds(result.longestWait),
                    result.timeOuts);
            }
        });
    }

    void Churn() {
        Measure("sign-in churn", [&] {
            const siege::ChurnResult result =
                siege::RunSignInChurn(target, {kChurn, plan.churn.addresses}, plan.churn);
            fmt::print(
                "sign-in churn crowd: {} accounts signed in {} times ({:.0f} a second), {} "
                "refused\n",
                result.accounts, result.signIns,
                static_cast<double>(result.signIns) / Seconds(plan.churn.length), result.refused);
        });
    }

    // The crowds at the ways in, some against a server of their own kind.
    void OnServer(const siege::ServerSetting& wanted, const std::function<void()>& crowd) {
        const auto restart = [this](const siege::ServerSetting& next) {
            witness.reset();
            server.reset();
            setting = next;
            if (setting.tls && !certificate) {
                certificate = std::make_unique<siege::SelfSignedCertificate>();
            }
            Start();
        };
        restart(wanted);
        crowd();
        restart({});
    }

    void HandshakeFlood() {
        const siege::HandshakeFloodPlan& crowd = plan.handshakes;
        OnServer({.tls = true}, [&] {
            Measure("handshake flood", [&] {
                const siege::HandshakeFloodResult result =
                    siege::RunHandshakeFlood(target, {kHandshakes, crowd.addresses}, crowd);
                fmt::print(
                    "handshake flood crowd: {} addresses with {} handshakes each in flight, {} "
                    "connects, {} answered and abandoned, {} ended by the server, {} timed out, {} "
                    "connects failed, in {:.0f} s\n",
                    crowd.addresses, crowd.inFlight, result.connects, result.answered,
                    result.refused, result.timedOut, result.unopened, Seconds(crowd.length));
            });
        });
    }

    void Fleet(const std::string& name, std::uint8_t block, const siege::FleetPlan& crowd) {
        Measure(name, [&] {
            const siege::FleetResult result =
                siege::RunSignedInFleet(target, {block, crowd.addresses}, crowd);
            fmt::print(
                "{} crowd: {} accounts of {} addresses, {} connections signed in in {:.1f} s, {} "
                "failed{}, {} keep-alives sent ({:.0f} a second), {:.1f} MB heard, {} connections "
                "lost and {} signed in again, in {:.0f} s\n",
                name, result.accounts, crowd.addresses, result.signedIn, Seconds(result.settingUp),
                result.failed, result.failed ? " (the first: " + result.firstFailure + ")" : "",
                result.keepAlivesSent,
                static_cast<double>(result.keepAlivesSent) /
                    Seconds(result.settingUp + crowd.length),
                static_cast<double>(result.bytesHeard) / 1e6, result.lost, result.reopened,
                Seconds(crowd.length));
        });
    }

    void KeepAliveFlood() { Fleet("keep-alive flood", kKeepAlives, plan.keepAlives); }
    void SignedIn() { Fleet("signed-in connections", kSignedIn, plan.signedIn); }

    void Strangers() {
        const siege::StrangersPlan& crowd = plan.strangers;
        OnServer({.descriptors = crowd.serverDescriptors}, [&] {
            Measure("reopening strangers", [&] {
                const siege::StrangersResult result =
                    siege::RunReopeningStrangers(target, {kStrangers, crowd.addresses}, crowd);
                fmt::print(
                    "reopening strangers crowd: {} addresses of {} sockets against a server of {} "
                    "descriptors, {} connects, {} upgraded ({} at most at once), {} ended or "
                    "refused before their upgrade, {} dropped after it, {} connects failed, in "
                    "{:.0f} s\n",
                    crowd.addresses, crowd.connections, crowd.serverDescriptors, result.connects,
                    result.upgraded, result.mostUpgraded, result.refused, result.dropped,
                    result.unopened, Seconds(crowd.length));
            });
        });
    }

    const Plan& plan;
    std::size_t descriptors;
    // Those that the siege was given, which each server gets.
    std::size_t given;
    siege::ServerSetting setting;
    std::unique_ptr<siege::SelfSignedCertificate> certificate;
    support::TemporaryFolder data;
    std::unique_ptr<siege::SiegedServer> server;
    siege::Target target;
    siege::Origin honest;
    std::unique_ptr<siege::Witness> witness;
    bool serverEnded = false;
};

// A crowd's length, in whole seconds.
CLI::Option* AddLength(CLI::App& app, const std::string& name, Clock::duration& length,
                       const std::string& help) {
    return app
        .add_option_function<int>(
            name, [&length](int seconds) { length = std::chrono::seconds(seconds); }, help)
        ->check(CLI::Range(1, kLongestCrowdSeconds))
        ->default_str(
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(length).count()));
}

// The bounds of the crowds at the ways in.
void AddWaysInOptions(CLI::App& app, Plan& plan) {
    app.add_option("--handshake-addresses", plan.handshakes.addresses,
                   "Addresses of the TLS handshake flood")
        ->check(CLI::Range(1, 250));
    app.add_option("--handshakes-in-flight", plan.handshakes.inFlight, "Of each of them")
        ->check(CLI::Range(1, 64));
    AddLength(app, "--handshake-seconds", plan.handshakes.length, "How long the handshakes go on");
    app.add_option("--keep-alive-addresses", plan.keepAlives.addresses,
                   "Addresses whose signed-in connections send keep-alives")
        ->check(CLI::Range(1, 250));
    app.add_option("--keep-alive-connections", plan.keepAlives.connections, "Of each of them")
        ->check(CLI::Range(1, 64));
    app.add_option("--keep-alives-at-once", plan.keepAlives.keepAlivesAtOnce,
                   "Sent by each connection ten times a second")
        ->check(CLI::Range(1, 50));
    AddLength(app, "--keep-alive-seconds", plan.keepAlives.length,
              "How long they send, once signed in");
    app.add_option("--signed-in-addresses", plan.signedIn.addresses,
                   "Addresses whose /backend connections fill the server")
        ->check(CLI::Range(1, 1000));
    app.add_option("--signed-in-connections", plan.signedIn.connections, "Of each of them")
        ->check(CLI::Range(1, 64));
    AddLength(app, "--signed-in-seconds", plan.signedIn.length,
              "How long they stay, once signed in");
    app.add_option("--stranger-addresses", plan.strangers.addresses,
                   "Addresses of the strangers that reopen at once")
        ->check(CLI::Range(1, 250));
    app.add_option("--stranger-connections", plan.strangers.connections, "Of each of them")
        ->check(CLI::Range(1, 64));
    app.add_option("--stranger-server-descriptors", plan.strangers.serverDescriptors,
                   "The descriptors of the server that they are sent against")
        ->check(CLI::Range(256, 1'000'000));
    AddLength(app, "--stranger-seconds", plan.strangers.length, "How long they reopen");
}

int Main(int argc, char** argv) {
    Plan plan;
    CLI::App app(
        "Starts baloot-server on loopback and sends hostile crowds at it, one after another, while "
        "an honest player logs in and measures its keep-alives.");
    app.option_defaults()->always_capture_default();
    std::vector<std::string> crowds = {
        "idle",        "flood",    "rooms",       "squat",       "matchmaking", "notices",
        "moves",       "outboxes", "invitations", "reports",     "requests",    "stutter",
        "connections", "churn",    "handshakes",  "keep-alives", "signed-in",   "strangers"};
    for (const siege::NetworkCrowd& crowd : siege::NetworkCrowds()) crowds.push_back(crowd.key);
    app.add_option("--crowds", plan.crowds,
                   "Which crowds, in this order; the rotating squats, the challenges and the "
                   "sign-ups only when named")
        ->check(CLI::IsMember(crowds));
    app.add_option("--addresses", plan.addresses, "Source addresses of each crowd")
        ->check(CLI::Range(1, 250));
    app.add_option("--idle-connections", plan.idle.connections, "Open at once, at most")
        ->check(CLI::Range(1, 100'000));
    AddLength(app, "--idle-seconds", plan.idle.length, "How long the idle connections stay");
    app.add_option("--idle-addresses", plan.idle.addresses, "The addresses that they come from")
        ->check(CLI::Range(1, 60'000));
    app.add_option("--flood-connections", plan.flood.connections,
                   "Connections of the request flood")
        ->check(CLI::Range(1, 10'000));
    app.add_option("--flood-accounts", plan.flood.accounts, "Accounts that they share")
        ->check(CLI::Range(1, 10'000));
    AddLength(app, "--flood-seconds", plan.flood.length, "How long the request flood lasts");
    app.add_option("--flood-calls", plan.flood.calls, "What the request flood asks for")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, siege::FloodCalls>{{"reads", siege::FloodCalls::Reads},
                                                     {"reports", siege::FloodCalls::Reports},
                                                     {"writes", siege::FloodCalls::Writes}}));
    app.add_option("--throwaway-accounts", plan.rooms.accounts, "Each opens and fills a room")
        ->check(CLI::Range(1, 10'000));
    AddLength(app, "--throwaway-seconds", plan.rooms.length, "The longest that they may take");
    app.add_option("--squatters", plan.squat.squatters, "Accounts that hold match-making rooms")
        ->check(CLI::Range(1, 9));
    AddLength(app, "--squat-seconds", plan.squat.length, "How long they squat");
    AddLength(app, "--matchmaking-seconds", plan.matchmaking.length,
              "How long the squatters and their accomplices stay beside the honest players");
    app.add_option("--notice-senders", plan.notices.senders, "Members that post notices")
        ->check(CLI::Range(1, 3));
    AddLength(app, "--notice-seconds", plan.notices.length, "How long they post");
    app.add_option("--holders", plan.heldMoves.accounts, "Accounts that hold moves and stay")
        ->check(CLI::Range(1, 10'000));
    app.add_option("--holder-addresses", plan.heldMoves.addresses, "The addresses that they share")
        ->check(CLI::Range(1, 250));
    AddLength(app, "--holder-seconds", plan.heldMoves.length, "The longest that they may take");
    app.add_option("--unread-rooms", plan.outboxes.rooms, "Rooms of members that never read")
        ->check(CLI::Range(1, 1000));
    AddLength(app, "--unread-seconds", plan.outboxes.length, "How long their rooms change");
    AddLength(app, "--invitation-seconds", plan.invitations.length,
              "How long the challenges to ever new rooms go on");
    AddLength(app, "--report-seconds", plan.reports.length, "How long the reports go on");
    AddLength(app, "--request-seconds", plan.requests.length, "How long the requests go on");
    AddLength(app, "--stutter-seconds", plan.stutter.length, "How long one message may stutter");
    app.add_option("--flood-threads", plan.connectionFlood.threads,
                   "Threads that open connections from one address")
        ->check(CLI::Range(1, 64));
    AddLength(app, "--connection-seconds", plan.connectionFlood.length,
              "How long the connection flood lasts");
    app.add_option("--churn-addresses", plan.churn.addresses, "Addresses whose sign-ins churn")
        ->check(CLI::Range(1, 250));
    AddLength(app, "--churn-seconds", plan.churn.length, "How long the sign-ins churn");
    siege::AddNetworkOptions(app, plan.networks);
    app.add_option("--server-arg", plan.serverArguments,
                   "An argument for baloot-server, such as a budget to raise; repeat for more")
        ->allow_extra_args(false);
    AddWaysInOptions(app, plan);
    CLI11_PARSE(app, argc, argv);
    Siege(plan).Run();
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    return support::RunTool("baloot-siege", Main, argc, argv);
}
