/*
 * Keeps each holder's amount twice, by name in amounts and by size in bySize, with the sum in
 * total; Add and Remove change all three together.
 */
#include "server/ledger/shares.h"

namespace server {

void Shares::Add(std::string_view holder, std::size_t amount) {
    if (amount == 0) return;
    const auto [entry, added] = amounts.try_emplace(std::string(holder), 0);
    // The amount is part of the key, so the old pair must be erased before the amount changes.
    if (!added) bySize.erase({entry->second, entry->first});
    entry->second += amount;
    bySize.emplace(entry->second, entry->first);
    total += amount;
}

void Shares::Remove(std::string_view holder, std::size_t amount) {
    const auto entry = amounts.find(holder);
    if (entry == amounts.end() || amount == 0) return;
    bySize.erase({entry->second, entry->first});
    entry->second -= amount;
    total -= amount;
    if (entry->second == 0) {
        amounts.erase(entry);
    } else {
        bySize.emplace(entry->second, entry->first);
    }
}

std::size_t Shares::Of(std::string_view holder) const {
    const auto entry = amounts.find(holder);
    return entry == amounts.end() ? 0 : entry->second;
}

std::string_view Shares::Largest() const {
    // The view points into the set's entry and ends when that holder's amount next changes.
    return bySize.empty() ? std::string_view() : std::string_view(bySize.begin()->second);
}

}  // namespace server
