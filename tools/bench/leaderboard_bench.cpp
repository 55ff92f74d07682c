#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "protocol/backend.h"
#include "protocol/codec.h"
#include "protocol/pages.h"
#include "server/server.h"
#include "server/store/database.h"
#include "server/store/secrets.h"
#include "sim/virtual_environment.h"
#include "support/temporary_folder.h"

namespace {

using namespace protocol;

constexpr int kAccounts = 100'000;
constexpr std::uint32_t kEntries = 50;
constexpr std::int32_t kHighestValue = 1'000'000;

// A database on disk, filled once however often the benchmark is entered. The filling has a large
// cache; the measuring has a fresh connection like any server's.
struct Population {
    Population() {
        database->Execute("PRAGMA cache_size = -200000");
        database->Atomically([this] {
            for (int number = 0; number < kAccounts; ++number) AddAccount(number);
        });
        database.reset();
        database = server::Database::OpenIn(folder.Path());
    }

    void AddAccount(int number) {
        const std::string player = server::MakePublicId(environment);
        const std::string name = "Guest_" + std::to_string(number);
        database->Execute(
            "INSERT INTO accounts (player_id, device_hash, display_name, avatar_url, created, "
            "last_login) VALUES (?, ?, ?, ?, 0, 0)",
            player, server::SecretHash(name).Hex(), name, AvatarPath(number % kAvatarCount));
        for (const char* statistic :
             {"XP", "LEVEL", "MATCHES", "WINS", "BALANCE", "EARNINGS", "PERSISTENT"}) {
            database->Execute("INSERT INTO statistics (player_id, name, value) VALUES (?, ?, ?)",
                              player, statistic, anyValue(generator));
        }
    }

    std::mt19937 generator{1};
    std::uniform_int_distribution<std::int32_t> anyValue{0, kHighestValue};
    support::TemporaryFolder folder;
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
    const server::ConnectionId connection = *server.Accept(kBackendPath, peer, "192.0.2.1");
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
