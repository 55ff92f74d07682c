/*
 * Records the source of each holding and, for each address and wider network, the set of holdings
 * it has. Ask only reads this state, so a holding named in givesWay keeps its place until Release
 * frees it. Take and Release change holders and ranks together for every network of the source,
 * which keeps the biggest holder first in ranks for Displaced to find.
 */
#include "server/ledger/places.h"

#include "server/ledger/source_address.h"

namespace server {

bool Places::Rank::operator<(const Rank& other) const {
    // Cross-multiplying compares held / share without division. Holding 3 of a share of 4 gives 3
    // * 8 = 24, and 5 of a share of 8 gives 5 * 4 = 20, so the first ranks as bigger.
    const std::size_t mine = held * other.share;
    const std::size_t theirs = other.held * share;
    if (mine != theirs) return mine > theirs;
    if (newest != other.newest) return newest > other.newest;
    return principal < other.principal;
}

Places::Verdict Places::Ask(std::string_view source) const {
    const std::vector<std::string> networks = NetworksOf(source);
    for (std::size_t level = 0; level < networks.size(); ++level) {
        // With a cap of 10, the wider networks bind from the fifth place taken.
        const bool binds = level == 0 || Scarce();
        if (binds && Of(networks[level]) >= ShareOf(level)) return {};
    }
    if (Total() < cap) return {.admitted = true};
    const std::optional<Holding> displaced = Displaced(networks);
    return {.admitted = displaced.has_value(), .givesWay = displaced};
}

// Taking the place of a holder that would then hold no less than the newcomer's principal gains
// nothing, and the newcomer's own network may be the biggest holder.
std::optional<Places::Holding> Places::Displaced(const std::vector<std::string>& networks) const {
    if (ranks.empty()) return std::nullopt;
    const Rank& biggest = *ranks.begin();
    if (biggest.held <= 1) return std::nullopt;
    for (std::size_t level = 0; level < networks.size(); ++level) {
        const std::size_t after = Of(networks[level]) + 1;
        // With a share of 4 each, a newcomer whose address holds 2 would reach 3, and against a
        // biggest address with 3 that is 12 >= 12, so it is refused. Every level has to pass.
        if (after * biggest.share >= biggest.held * ShareOf(level)) return std::nullopt;
    }
    return biggest.newest;
}

void Places::Take(Holding holding, std::string_view source) {
    const std::vector<std::string> networks = NetworksOf(source);
    sources.emplace(holding, source);
    for (std::size_t level = 0; level < networks.size(); ++level) {
        const auto [entry, added] = holders.try_emplace(networks[level]);
        // A rank is found by its value, which is worked out from the holdings, so it must leave
        // the set before they change.
        if (!added) Unrank(entry->first);
        entry->second.level = level;
        entry->second.holdings.insert(holding);
        Rerank(entry->first);
    }
}

void Places::Release(Holding holding) {
    const auto found = sources.find(holding);
    if (found == sources.end()) return;
    for (const std::string& network : NetworksOf(found->second)) {
        const auto holder = holders.find(network);
        if (holder == holders.end()) continue;
        Unrank(holder->first);
        holder->second.holdings.erase(holding);
        // An emptied holder must go: RankOf reads the last holding, which an empty set does not
        // have.
        if (holder->second.holdings.empty()) {
            holders.erase(holder);
        } else {
            Rerank(holder->first);
        }
    }
    sources.erase(found);
}

std::size_t Places::Of(std::string_view principal) const {
    const auto found = holders.find(principal);
    return found == holders.end() ? 0 : found->second.holdings.size();
}

Places::Rank Places::RankOf(const std::string& principal, const Holder& holder) const {
    return {holder.holdings.size(), ShareOf(holder.level), *holder.holdings.rbegin(), principal};
}

void Places::Unrank(const std::string& principal) {
    const auto found = holders.find(principal);
    if (found != holders.end()) ranks.erase(RankOf(principal, found->second));
}

void Places::Rerank(const std::string& principal) {
    const auto found = holders.find(principal);
    if (found != holders.end()) ranks.insert(RankOf(principal, found->second));
}

}  // namespace server
