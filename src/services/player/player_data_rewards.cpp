/*
 * Keeps the reward gates, the lucky cards and the list of deleted requests. Each gate is one
 * stored time, read through UnlockTime, and comparing it with the clock is left to the caller. The
 * gate for videos also has a counter, and its time is stored only when that counter reaches the
 * limit. Cards and ids are joined into one text each and split again on reading.
 */
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "core/foundations/constants.h"
#include "core/rules/card.h"
#include "engine/runtime/log.h"
#include "services/player/player_data.h"
#include "services/player/record_keys.h"

namespace baloot {
namespace {

constexpr const char* kNoLuckyCards = "null";

// Each of the three entries must be a number from 0 to kDeckSize, and one bad entry rejects the
// whole text. "5,0,2" gives {5, 0, 2}; "5,0" fails because the third entry is empty, and "5,0,2,7"
// fails because "7" is left over.
std::optional<LuckyCards> ParseLuckyCards(std::string_view text) {
    LuckyCards cards{};
    for (int& card : cards) {
        const std::string_view entry = text.substr(0, text.find(','));
        card = ParseInt(entry).value_or(-1);
        if (card < 0 || card > kDeckSize) return std::nullopt;
        // The added 1 skips the comma. The last entry has no comma after it, so the length is
        // capped at what remains.
        text.remove_prefix(std::min(entry.size() + 1, text.size()));
    }
    return text.empty() ? std::optional(cards) : std::nullopt;
}

}  // namespace

double PlayerData::GetRewardInterval() const {
    return store.SecretNumber(keys::kRewardInterval).value_or(kDefaultRewardInterval);
}

void PlayerData::SetRewardInterval(int seconds) {
    store.PutSecretNumber(keys::kRewardInterval, seconds);
}

double PlayerData::GetXPDuration() const {
    return store.SecretNumber(keys::kBoosterDuration).value_or(0);
}

void PlayerData::SetXPDuration(int seconds) {
    store.PutSecretNumber(keys::kBoosterDuration, seconds);
    onXpMultiplierListener.Raise(seconds);
}

int PlayerData::GetRewardedVideoImpression() const {
    return store.Counter(keys::kImpressions);
}

void PlayerData::SetRewardedVideoImpression(int count) {
    store.PutCounter(keys::kImpressions, count);
    engine::LogDebug("22");
}

engine::TimePoint PlayerData::UnlockTime(const char* key) const {
    // The default is worked out on each read and not stored, so an unused gate stays two days
    // behind the clock.
    return store.Date(key).value_or(GetRuntime().GetClock().Now() - std::chrono::days(2));
}

engine::TimePoint PlayerData::GetDailyCardsUnlockTime() const {
    return UnlockTime(keys::kCardsUnlock);
}

void PlayerData::SetDailyCardsUnlockTime(engine::TimePoint time) {
    store.PutDate(keys::kCardsUnlock, time);
}

engine::TimePoint PlayerData::GetDailyChestUnlockTime() const {
    return UnlockTime(keys::kChestUnlock);
}

void PlayerData::SetDailyChestUnlockTime(engine::TimePoint time) {
    store.PutDate(keys::kChestUnlock, time);
}

engine::TimePoint PlayerData::GetDailyVideosUnlockTime() const {
    return UnlockTime(keys::kVideoUnlock);
}

void PlayerData::SetDailyVideosUnlockTime(engine::TimePoint time) {
    engine::LogDebug("55");
    int count = SaturatingAdd(GetRewardedVideoImpression(), 1);
    engine::LogDebug("SetDailyVideosUnlockTime impression:{}", count);
    // With a limit of 3 and a count of 0, two calls store the counts 1 and 2; the third stores the
    // time and puts the count back to 0.
    if (count >= Constants::impressionLimit) {
        store.PutDate(keys::kVideoUnlock, time);
        count = 0;
    }
    SetRewardedVideoImpression(count);
}

engine::TimePoint PlayerData::GetXPBoosterUnlockTime() const {
    return UnlockTime(keys::kBoosterUnlock);
}

void PlayerData::SetXPBoosterUnlockTime(engine::TimePoint time) {
    store.PutDate(keys::kBoosterUnlock, time);
}

LuckyCards PlayerData::GetLuckyCards() const {
    // SetLuckyCards(std::nullopt) writes this marker as plain text under the key that otherwise
    // holds a secret text, so it is tested before the secret read.
    if (store.PlainText(keys::kLuckyCards) == kNoLuckyCards) return {};
    return ParseLuckyCards(store.SecretText(keys::kLuckyCards).value_or("")).value_or(LuckyCards{});
}

void PlayerData::SetLuckyCards(const std::optional<LuckyCards>& cards) {
    if (cards) {
        store.PutSecretText(keys::kLuckyCards, fmt::to_string(fmt::join(*cards, ",")));
    } else {
        store.PutPlainText(keys::kLuckyCards, kNoLuckyCards);
    }
}

std::vector<std::string> PlayerData::GetDeletedRequests() const {
    std::istringstream ids(store.SecretText(keys::kDeletedRequests).value_or(""));
    // Splits at whitespace, so an id must not contain any. An empty text gives an empty list.
    return {std::istream_iterator<std::string>(ids), {}};
}

void PlayerData::SetDeletedRequests(const std::vector<std::string>& ids) {
    store.PutSecretText(keys::kDeletedRequests, fmt::to_string(fmt::join(ids, " ")));
}

}  // namespace baloot
