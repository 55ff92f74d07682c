/*
 * Exchanges the counters with the backend and applies its title data. Two stored marks steer this:
 * kRestoring, set when a device without a balance gets its initial coins, and kUnposted, set
 * before each post. While restoring, a change of the balance asks for the backend's record instead
 * of posting, and LoadPlayerStatistics then takes that record over. Otherwise a remaining
 * kUnposted makes the device post its own values again rather than accept the backend's.
 */
#include "core/foundations/constants.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/record_keys.h"

namespace baloot {
namespace {

using TitleData = std::map<std::string, std::string>;

// A whole number of the title data, and what stands in for a text that is not one.
struct Tunable {
    const char* key;
    int fallback;

    // Nothing when the key is absent.
    std::optional<int> In(const TitleData& data) const {
        const auto entry = data.find(key);
        if (entry == data.end()) return std::nullopt;
        return ParseInt(entry->second).value_or(fallback);
    }
};

constexpr Tunable kInitialCoins{"initialVirtualCurrency", 4000};
constexpr Tunable kRewardInterval{"dailyRewardInterval", PlayerData::kDefaultRewardInterval};
constexpr Tunable kVideoLimit{"dailyRewardedVideoLimit", 10};
constexpr Tunable kLocalWait{"localWaitTimeLimit", 10};
constexpr Tunable kServerWait{"serverWaitTimeLimit", 15};

// An absent key leaves its constant alone, while a text that is no number sets the fallback: "abc"
// as the video limit gives 10.
void ApplyTunables(const TitleData& data, Constants& constants) {
    if (const auto limit = kVideoLimit.In(data)) constants.rewardedVideoLimit = *limit;
    if (const auto wait = kLocalWait.In(data)) {
        constants.localWaitTimeLimit = static_cast<float>(*wait);
    }
    if (const auto wait = kServerWait.In(data)) {
        constants.serverWaitTimeLimit = static_cast<float>(*wait);
    }
    if (const auto email = data.find("feedbackEmail"); email != data.end()) {
        constants.supportEmail = email->second;
    }
}

}  // namespace

void PlayerData::LoadTitleData(const TitleData& data) {
    const auto coins = kInitialCoins.In(data);
    if (coins && !store.PlainText(keys::kBalance)) {
        // Must come before SetBalance. Without the mark, SyncStatistics would post the initial
        // coins over a record that the backend may already hold.
        store.Plain().PutInteger(keys::kRestoring, 1);
        SetBalance(*coins);
    }
    if (const auto interval = kRewardInterval.In(data)) SetRewardInterval(*interval);
    ApplyTunables(data, Shared<Constants>());
}

bool PlayerData::HasRecord() const {
    return store.PlainText(keys::kBalance) && !IsRestoring();
}

bool PlayerData::IsRestoring() const {
    return store.Plain().Has(keys::kRestoring);
}

void PlayerData::SyncStatistics() {
    if (IsRestoring()) {
        BackendManager::Instance(GetRuntime()).GetPlayerStatistics();
    } else {
        UpdatePlayerStatistics();
    }
}

void PlayerData::UpdatePlayerStatistics() {
    // Stored before the request goes out, so a restart before the answer still finds the mark and
    // the values are posted again.
    store.Plain().PutInteger(keys::kUnposted, 1);
    const int post = ++postsMade;
    const PlayerStatistics statistics{.xp = GetXP(),
                                      .matches = GetMatches(),
                                      .wins = GetWins(),
                                      .balance = GetBalance(),
                                      .earnings = GetEarnings()};
    BackendManager::Instance(GetRuntime())
        .PostPlayerStatistics(statistics, overriden, [this, post] {
            // With posts 1 and 2 under way, the answer to 1 leaves the mark in place, since newer
            // values are still unanswered. Only the answer to 2 erases it.
            if (post == postsMade) store.Plain().Erase(keys::kUnposted);
        });
}

void PlayerData::LoadPlayerStatistics(const PlayerStatistics& statistics, bool persistent) {
    const bool restore = IsRestoring();
    // Later posts pass this flag on to the backend manager, so it is set even when the next line
    // returns early.
    overriden = persistent || restore;
    // A restoring device skips this check, because its balance is only the initial coins and must
    // give way to the backend's record.
    if (!restore && store.Plain().Has(keys::kUnposted)) return UpdatePlayerStatistics();

    // The balance comes last, because its change posts all the others.
    SetEarnings(statistics.earnings);
    // Without an override only the earnings are taken over; the other four counters keep the
    // device's values.
    if (!overriden) return;
    SetXP(statistics.xp);
    SetWins(statistics.wins);
    SetMatches(statistics.matches);
    SetBalance(statistics.balance);
    store.Plain().Erase(keys::kRestoring);
}

}  // namespace baloot
