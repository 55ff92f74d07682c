#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "protocol/backend.h"
#include "protocol/codec.h"
#include "protocol/pages.h"
#include "server/server.h"
#include "server/store/account_store.h"
#include "server/store/database.h"
#include "server/store/secrets.h"
#include "sim/loopback/temporary_directory.h"
#include "sim/virtual_environment.h"

namespace {

using namespace protocol;

constexpr int kAccounts = 100'000;
constexpr std::uint32_t kEntries = 50;
constexpr std::int32_t kHighestValue = 1'000'000;

// A database on disk, filled once however often the benchmark is entered.
struct Population {
    Population() {
        std::mt19937 generator(1);
        std::uniform_int_distribution<std::int32_t> anyValue(0, kHighestValue);
        server::AccountStore accounts(*database, environment);
        for (int number = 0; number < kAccounts; ++number) {
            const std::string name = "Guest_" + std::to_string(number);
            const std::string player = accounts.LogIn(server::SecretHash(name)).playerId;
            accounts.SetDisplayName(player, name);
            accounts.SetAvatarUrl(player, AvatarPath(number % kAvatarCount));
            std::vector<Statistic> statistics;
            for (const char* statistic :
                 {"XP", "LEVEL", "MATCHES", "WINS", "BALANCE", "EARNINGS", "PERSISTENT"}) {
                statistics.push_back({statistic, anyValue(generator)});
            }
            accounts.SetStatistics(player, statistics);
        }
    }

    sim::TemporaryDirectory folder;
    sim::VirtualEnvironment environment{1, 0};
    std::unique_ptr<server::Database> database = server::Database::OpenIn(folder.Path());
};

struct LastReply final : server::Peer {
    void Send(std::string_view message) override { bytes = message; }
    void Close() override { bytes.clear(); }

    std::size_t Entries() const {
        const auto reply = Decode<Reply>(bytes);
        const auto entries = DecodeFields<ReadLeaderboard::Answer>(reply ? reply->answer : "");
        return entries ? entries->size() : 0;
    }

    std::string bytes;
};

// From the bytes of the request to the bytes of the reply.
void LeaderboardTop50Of100000(benchmark::State& state) {
    static Population population;
    server::Server server({}, population.environment, *population.database);
    LastReply peer;
    const server::ConnectionId connection = *server.Accept(kBackendPath, peer);
    server.Receive(connection, Encode(Call<DeviceLogin>{1, {"Guest_0"}}));

    const std::string request = Encode(Call<ReadLeaderboard>{2, {"XP", kEntries}});
    for ([[maybe_unused]] auto iteration : state) {
        population.environment.Advance(1);
        server.Receive(connection, request);
    }
    if (peer.Entries() != kEntries) state.SkipWithError("the leaderboard was not answered");
}
BENCHMARK(LeaderboardTop50Of100000)->Unit(benchmark::kMillisecond);

}  // namespace
