/*
 * Moves the player's statistics between the backend and the player record. Loading runs in a fixed
 * order: ClientGetTitleData loads the title data, then GetPlayerStatistics loads the numbers. If
 * either fetch fails while the device has no record, the whole sequence starts again after a
 * pause. PostPlayerStatistics goes the other way and uses the same table of names, so what it
 * writes is what the next load reads.
 */
#include <string_view>
#include <utility>

#include "platform/backend/backend_client.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"

namespace baloot {
namespace {

using platform::BackendClient;
using platform::Result;

// Drives both loading and posting, so a new row is enough for both. A changed name no longer
// matches the values already stored, which then load as 0.
constexpr std::pair<std::string_view, int PlayerStatistics::*> kStatistics[] = {
    {"XP", &PlayerStatistics::xp},
    {"MATCHES", &PlayerStatistics::matches},
    {"WINS", &PlayerStatistics::wins},
    {"BALANCE", &PlayerStatistics::balance},
    {"EARNINGS", &PlayerStatistics::earnings},
};

// Not 0 when the backend's values are to replace the device's at the next login.
constexpr std::string_view kPersistent = "PERSISTENT";

constexpr float kRetrySeconds = 2;

// A statistic that is absent counts as 0, and one that is listed twice has its last value.
int ValueOf(std::string_view name, const std::vector<protocol::Statistic>& statistics) {
    int value = 0;
    for (const protocol::Statistic& statistic : statistics) {
        if (statistic.name == name) value = statistic.value;
    }
    return value;
}

}  // namespace

void BackendManager::ClientGetTitleData() {
    Use<BackendClient>().FetchTitleData([this](const Result<platform::TextMap>& data) {
        if (!data.Ok()) return RetryForMissingRecord();
        PlayerData::Instance(GetRuntime()).LoadTitleData(data.value);
        GetPlayerStatistics();
    });
}

void BackendManager::GetTitleData() {
    Use<BackendClient>().FetchTitleData({});
}

void BackendManager::GetPlayerStatistics() {
    Use<BackendClient>().FetchStatistics(
        [this](const Result<std::vector<protocol::Statistic>>& list) {
            if (!list.Ok()) return RetryForMissingRecord();
            PlayerStatistics statistics;
            for (const auto& [name, field] : kStatistics) {
                statistics.*field = ValueOf(name, list.value);
            }
            // A backend that has no statistics yet lists no such entry, which gives false, so its
            // zeros are not marked as a replacement for the device's values.
            const bool persistent = ValueOf(kPersistent, list.value) != 0;
            PlayerData::Instance(GetRuntime()).LoadPlayerStatistics(statistics, persistent);
        });
}

// A device that played on without a record would post its empty one over the backend's.
void BackendManager::RetryForMissingRecord() {
    // With a record the device can play on, so the failure is let go.
    if (PlayerData::Instance(GetRuntime()).HasRecord()) return;
    // Stops a retry that is still pending, so that two failures do not leave two sequences
    // running.
    recordRetry.Stop();
    recordRetry = CallLater(kRetrySeconds, [this] { ClientGetTitleData(); });
}

void BackendManager::PostPlayerStatistics(const PlayerStatistics& statistics, bool overriden,
                                          std::function<void()> stored) {
    auto& backend = Use<BackendClient>();
    // Without a login nothing is sent and stored is not called, so the caller must not take the
    // return as success.
    if (!backend.IsLoggedIn()) return;

    std::vector<protocol::Statistic> list;
    for (const auto& [name, field] : kStatistics) {
        list.push_back({std::string(name), statistics.*field});
    }
    // The flag is inverted: overriden false stores 1, which the next load reads as persistent, and
    // true stores 0.
    list.push_back({std::string(kPersistent), overriden ? 0 : 1});
    backend.StoreStatistics(std::move(list),
                            [stored = std::move(stored)](const Result<platform::Done>& result) {
                                // Calling an empty std::function would throw, so a caller may pass
                                // none.
                                if (result.Ok() && stored) stored();
                            });
}

}  // namespace baloot
