/*
 * Times single calls to a server in the same process, with no network between. Every benchmark
 * goes through Serve, which opens a Session, feeds it encoded requests and reads the last reply
 * from a LastReply peer. Each Session has a server of its own, but all share the one Population
 * behind Players(), so rows that one benchmark writes are there for the next. Requests that need
 * an id from the population are built only while a benchmark runs.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "protocol/backend.h"
#include "protocol/codec.h"
#include "protocol/pages.h"
#include "protocol/social.h"
#include "server/server.h"
#include "server/store/database.h"
#include "server/store/secrets.h"
#include "sim/virtual_environment.h"
#include "support/temporary_folder.h"

// What the calls of the backend and social services cost the server, from the bytes of the
// request to the bytes of the reply, on a database of many players. The costs that the services
// charge against the request budgets are these figures divided by that of a plain read; each call
// shows its charge as `weight` and that in time as `weight_us`, beside what it took.
namespace {

using namespace protocol;

constexpr int kAccounts = 100'000;
constexpr std::uint32_t kEntries = 50;
constexpr std::int32_t kHighestValue = 1'000'000;
// Guest_0 and the 200 who follow it are signed in to the social service.
constexpr int kPeople = static_cast<int>(kMaxFriends) + 1;
// Guest_0 has a full inbox, ten requests from each of these.
constexpr int kSenders = 10;

std::string DeviceOf(int number) {
    return "Guest_" + std::to_string(number);
}

// A database on disk, filled once however often the benchmark is entered. The filling has a large
// cache; the measuring has a fresh connection like any server's.
struct Population {
    Population() {
        // SQLite takes a negative size as KiB, so this is about 205 MB. It holds for this
        // connection alone and goes with it.
        database->Execute("PRAGMA cache_size = -200000");
        // One Atomically call covers some 800,000 rows: 100,000 accounts with 1 + 7 rows each.
        // People come before requests, as AddRequest looks their ids up in userIds.
        database->Atomically([this] {
            for (int number = 0; number < kAccounts; ++number) AddAccount(number);
            for (int number = 0; number < kPeople; ++number) AddPerson(number);
            for (int sender = 1; sender <= kSenders; ++sender) {
                for (int request = 0; request < kSenders; ++request) AddRequest(sender);
            }
        });
        // Closes the filling's connection first; the assignment alone would open the second one
        // while the first still lived.
        database.reset();
        database = server::Database::OpenIn(folder.Path());
    }

    void AddAccount(int number) {
        const std::string player = server::MakePublicId(environment);
        const std::string name = DeviceOf(number);
        if (number == 0) firstPlayer = player;
        database->Execute(
            "INSERT INTO accounts (player_id, device_hash, display_name, avatar_url, created, "
            "last_login, is_new) VALUES (?, ?, ?, ?, 0, 0, 0)",
            player, server::SecretHash(name).Hex(), name, AvatarPath(number % kAvatarCount));
        for (const char* statistic :
             {"XP", "LEVEL", "MATCHES", "WINS", "BALANCE", "EARNINGS", "PERSISTENT"}) {
            database->Execute("INSERT INTO statistics (player_id, name, value) VALUES (?, ?, ?)",
                              player, statistic, anyValue(generator));
        }
    }

    void AddPerson(int number) {
        const std::string user = server::MakePublicId(environment);
        database->Execute(
            "INSERT INTO people (user_id, device_hash, name, picture_url, signed_in, last_seen) "
            "VALUES (?, ?, ?, ?, 1, ?)",
            user, server::SecretHash(DeviceOf(number)).Hex(), DeviceOf(number),
            AvatarPath(number % kAvatarCount), number);
        // People are added from 0 up, so a place in this list is the person's number and the front
        // is Guest_0.
        userIds.push_back(user);
    }

    void AddRequest(int sender) {
        database->Execute(
            "INSERT INTO requests (id, sender, recipient, message, data) VALUES (?, ?, ?, ?, ?)",
            server::MakePublicId(environment), userIds.at(sender), userIds.front(),
            "Here is a free gift!", "CARD");
    }

    std::mt19937 generator{1};
    std::uniform_int_distribution<std::int32_t> anyValue{0, kHighestValue};
    // The order of these members matters: the folder must exist before the database opens in it
    // and must outlive it, as members are destroyed in reverse.
    support::TemporaryFolder folder;
    sim::VirtualEnvironment environment{1, 0};
    std::unique_ptr<server::Database> database = server::Database::OpenIn(folder.Path());
    // Guest_0's, and the people's by number.
    std::string firstPlayer;
    std::vector<std::string> userIds;
};

// Filled on the first call and kept to the end of the program. Session makes that call before
// Serve starts its loop, so the filling is never timed.
Population& Players() {
    static Population population;
    return population;
}

// Keeps just the latest message, in a copy of its own. Close empties it, so that a reply from
// before the closing is not read as the current one.
struct LastReply final : server::Peer {
    void Send(std::string_view message) override { bytes = message; }
    void Close() override { bytes.clear(); }

    std::optional<Reply> Read() const { return Decode<Reply>(bytes); }

    template <typename Request>
    std::size_t Items() const {
        // A reply is encoded in two layers: the outer message carries the answer as bytes, which
        // decode by the request's Answer type. An answer that does not decode counts as 0 items,
        // which the callers' comparison with 50 or 200 then catches.
        const auto reply = Read();
        const auto items = DecodeFields<typename Request::Answer>(reply ? reply->answer : "");
        return items ? items->size() : 0;
    }

    std::string bytes;
};

// Nothing here is what the budgets are to stop.
server::Config Unlimited() {
    constexpr server::Rate kAny = {.perSecond = 1e12, .burst = 1e12};
    return {.messageRate = kAny,
            .byteRate = kAny,
            .requestCostPerAddress = kAny,
            .requestCostOverall = kAny,
            .signUpsPerAddress = kAny,
            .signUpsOverall = kAny};
}

// Guest_0, logged in to the backend and signed in to the social service.
struct Session {
    // Runs after the members below are ready, and their order matters: the server takes the
    // population's environment and database, and Accept needs the server and the peers. Both
    // logins happen here, before any timing.
    Session() {
        server.Receive(backend, Encode(Call<DeviceLogin>{1, {DeviceOf(0)}}));
        server.Receive(social, Encode(Call<SignIn>{1, {DeviceOf(0), ""}}));
    }

    Population& population = Players();
    server::Server server{Unlimited(), population.environment, *population.database};
    LastReply backendPeer;
    LastReply socialPeer;
    server::ConnectionId backend = *server.Accept(kBackendPath, backendPeer, "10.0.0.1");
    server::ConnectionId social = *server.Accept(kSocialPath, socialPeer, "10.0.0.1");
};

// A plain read, the unit of the weights.
constexpr double kMicrosecondsOfAWeight = 10;

// Sends the request that `make` gives for each iteration, a second apart.
void Serve(benchmark::State& state, std::string_view path,
           const std::function<std::string(std::int64_t)>& make) {
    Session session;
    const bool toBackend = path == kBackendPath;
    const server::ConnectionId connection = toBackend ? session.backend : session.social;
    LastReply& peer = toBackend ? session.backendPeer : session.socialPeer;
    double weight = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The timer stands still while the request is built and priced and the environment moves
        // on, so that Receive is what gets timed.
        state.PauseTiming();
        const std::string request = make(state.iterations());
        weight = session.server.CostOf(path, request);
        session.population.environment.Advance(1);
        state.ResumeTiming();
        session.server.Receive(connection, request);
    }
    state.counters["weight"] = weight;
    state.counters["weight_us"] = weight * kMicrosecondsOfAWeight;
    // Read straight after the loop, so Receive must have answered before it returned. The peer
    // keeps one message, so the last reply decides for the whole run.
    const auto reply = peer.Read();
    if (!reply || reply->status != Status::Ok) state.SkipWithError("the call was not answered");
}

template <typename Request>
void ServeAlways(benchmark::State& state, std::string_view path, const Request& request) {
    // Encoded once, outside the loop. The lambda may hold it by reference because Serve is done
    // with it before this function returns.
    const std::string bytes = Encode(Call<Request>{2, request});
    Serve(state, path, [&](std::int64_t) { return bytes; });
}

void LeaderboardTop50Of100000(benchmark::State& state) {
    ServeAlways(state, kBackendPath, ReadLeaderboard{"XP", kEntries});
    // Serve checks only the status, so a second session asks again, untimed, and counts the
    // entries; a wrong count marks the benchmark as failed.
    Session check;
    check.server.Receive(check.backend, Encode(Call<ReadLeaderboard>{2, {"XP", kEntries}}));
    if (check.backendPeer.Items<ReadLeaderboard>() != kEntries) {
        state.SkipWithError("the leaderboard was not answered");
    }
}
BENCHMARK(LeaderboardTop50Of100000)->Unit(benchmark::kMillisecond);

void ReadFriendsOf200(benchmark::State& state) {
    ServeAlways(state, kBackendPath, ReadFriends{});
    Session check;
    check.server.Receive(check.backend, Encode(Call<ReadFriends>{2, {}}));
    // The filling writes no friendships, yet 200 are expected: one for each person signed in
    // besides Guest_0.
    if (check.backendPeer.Items<ReadFriends>() != kMaxFriends) {
        state.SkipWithError("the friends were not answered");
    }
}
BENCHMARK(ReadFriendsOf200)->Unit(benchmark::kMillisecond);

void BackendCall(benchmark::State& state, const std::function<std::string(std::int64_t)>& make) {
    Serve(state, kBackendPath, make);
}

void SocialCall(benchmark::State& state, const std::function<std::string(std::int64_t)>& make) {
    Serve(state, kSocialPath, make);
}

// Unlike in ServeAlways, the lambda owns its bytes, since it is stored at registration and called
// long after this returns.
template <typename Request>
std::function<std::string(std::int64_t)> Always(const Request& request) {
    return [bytes = Encode(Call<Request>{2, request})](std::int64_t) { return bytes; };
}

// A device that has never been seen.
std::string NewDevice() {
    return "New_" + server::MakePublicId(Players().environment);
}

// Leaves out Guest_0, who is the sender: 201 people less one give 200.
std::vector<std::string> Recipients() {
    const std::vector<std::string>& ids = Players().userIds;
    return {ids.begin() + 1, ids.end()};
}

// Always encodes while the benchmarks are being registered, before main. A request built this way
// must not call Players(), which would fill the database even for a run that leaves the benchmark
// out.
BENCHMARK_CAPTURE(BackendCall, ReadTime, Always(ReadTime{}))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, ReadStatistics, Always(ReadStatistics{}))
    ->Unit(benchmark::kMicrosecond);
// The lambda puts off the look at firstPlayer until the benchmark runs and the population is
// there.
BENCHMARK_CAPTURE(BackendCall, ReadProfile, [](std::int64_t) {
    return Encode(Call<ReadProfile>{2, {Players().firstPlayer}});
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, WriteStatistics,
                  Always(WriteStatistics{{{"XP", 7}, {"MATCHES", 3}, {"WINS", 1}}}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, WriteDisplayName, Always(WriteDisplayName{"Guest"}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, WriteAvatarUrl, Always(WriteAvatarUrl{AvatarPath(1)}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, RegisterPushToken, [](std::int64_t iteration) {
    return Encode(Call<RegisterPushToken>{2, {"push-" + std::to_string(iteration)}});
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, FileReportOf500Characters, [](std::int64_t) {
    return Encode(Call<FileReport>{2, {Players().firstPlayer, std::string(500, 'x')}});
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, IssueRealtimeToken, Always(IssueRealtimeToken{}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, LeaderboardTop100, Always(ReadLeaderboard{"XP", 100}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackendCall, DeviceLoginOfAnAccount, Always(DeviceLogin{DeviceOf(0)}))
    ->Unit(benchmark::kMicrosecond);
// Called anew for each iteration, so every login comes from an unseen device, where one fixed
// request would be new only the first time.
BENCHMARK_CAPTURE(BackendCall, DeviceLoginThatCreates, [](std::int64_t) {
    return Encode(Call<DeviceLogin>{2, {NewDevice()}});
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, SignInAgain, Always(SignIn{DeviceOf(0), ""}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, SignInThatCreates, [](std::int64_t) {
    return Encode(Call<SignIn>{2, {NewDevice(), "Guest"}});
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, ReadOwnProfile, Always(ReadOwnProfile{}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, ListFriendsOf200, Always(ListFriends{}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, ListRequestsOf100, Always(ListRequests{}))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SocialCall, SendRequestTo1, [](std::int64_t) {
    return Encode(Call<SendRequest>{2, {{Recipients().front()}, "Hi", "CARD"}});
})->Unit(benchmark::kMicrosecond);
// Copies 200 ids for each request, which Serve does with the timer paused.
BENCHMARK_CAPTURE(SocialCall, SendRequestTo200, [](std::int64_t) {
    return Encode(Call<SendRequest>{2, {Recipients(), "Hi", "CARD"}});
})->Unit(benchmark::kMicrosecond);

}  // namespace
