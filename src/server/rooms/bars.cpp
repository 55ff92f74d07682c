/*
 * Keeps the time until which each key is barred, evicting one entry when a new key finds the map
 * full.
 */
#include "server/rooms/bars.h"

#include <algorithm>

namespace server {

Bars::Time Bars::Until(std::string_view key) const {
    const auto found = until.find(key);
    return found == until.end() ? Time{} : found->second;
}

void Bars::Extend(const std::string& key, Time lifted) {
    // A known key needs no room, so it evicts nothing even at the cap.
    if (const auto found = until.find(key); found != until.end()) {
        found->second = std::max(found->second, lifted);
        return;
    }
    if (until.size() >= cap) MakeRoom();
    until.emplace(key, lifted);
}

void Bars::Lift(Time now) {
    // A bar ending exactly now goes, matching Holds, which is already false then.
    std::erase_if(until, [now](const auto& bar) { return bar.second <= now; });
}

void Bars::MakeRoom() {
    const auto soonest = std::ranges::min_element(
        until, [](const auto& one, const auto& other) { return one.second < other.second; });
    if (soonest != until.end()) until.erase(soonest);
}

}  // namespace server
