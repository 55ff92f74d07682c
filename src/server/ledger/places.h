#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "server/ledger/budget.h"

namespace server {

// A resource of so many places, such as sockets or connections, each held by one holding that is
// charged to its principals: the source address and its wider networks (NetworksOf), each wider one
// allowed twice the share of the one inside it. The address's share always binds; a wider
// network's binds only while the resource is scarce, past half of it, so that nobody is refused
// for a busy network while there is room.
//
// When every place is taken, the newest holding of the biggest holder gives way to a newcomer,
// the biggest holder being the principal that holds most for its share, of two the one whose
// newest holding is newer. It never gives way to a newcomer whose own principal would then hold as
// much, nor when it holds only one.
class Places {
public:
    // Names a holding. A holding taken later has a larger one.
    using Holding = std::uint64_t;

    struct Verdict {
        bool admitted = false;
        // The holding that is to make way for the newcomer, if the resource is full.
        std::optional<Holding> givesWay;
    };

    Places(std::size_t addressShare, std::size_t cap) : addressShare(addressShare), cap(cap) {}

    // Whether a newcomer from the source may take a place, changing nothing.
    Verdict Ask(std::string_view source) const;
    // Takes a place for the holding, which must be new. The caller has asked first.
    void Take(Holding holding, std::string_view source);
    // Frees the holding's place. Nothing for a holding that holds none.
    void Release(Holding holding);

    bool Holds(Holding holding) const { return sources.contains(holding); }
    std::size_t Total() const { return sources.size(); }
    std::size_t Cap() const { return cap; }
    // What the principal, an address or a network, holds.
    std::size_t Of(std::string_view principal) const;

private:
    // The holdings of one principal, and how wide it is: 0 for an address, 1 for the network
    // around it, and so on.
    struct Holder {
        std::set<Holding> holdings;
        std::size_t level = 0;
    };
    // Orders the holders, the biggest first: by what they hold for their share, then by the newest
    // holding.
    struct Rank {
        std::size_t held;
        std::size_t share;
        Holding newest;
        std::string principal;

        bool operator<(const Rank& other) const;
    };

    std::size_t ShareOf(std::size_t level) const { return addressShare << level; }
    bool Scarce() const { return Total() * 2 >= cap; }
    Rank RankOf(const std::string& principal, const Holder& holder) const;
    std::optional<Holding> Displaced(const std::vector<std::string>& networks) const;
    void Unrank(const std::string& principal);
    void Rerank(const std::string& principal);

    std::size_t addressShare;
    std::size_t cap;
    ByAddress<Holder> holders;
    std::set<Rank> ranks;
    std::unordered_map<Holding, std::string> sources;
};

}  // namespace server
