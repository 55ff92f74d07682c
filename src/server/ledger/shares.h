#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "server/ledger/budget.h"

namespace server {

// How much of one kind of thing each holder keeps, and which of them keeps the most. A holder is
// an address or an account, as the caller names it; one that keeps nothing is forgotten.
class Shares {
public:
    void Add(std::string_view holder, std::size_t amount);
    // The holder must keep at least the amount.
    void Remove(std::string_view holder, std::size_t amount);

    std::size_t Of(std::string_view holder) const;
    std::size_t Total() const { return total; }
    // The holder that keeps the most, of two that keep as much the one that sorts last. Empty when
    // nobody keeps anything.
    std::string_view Largest() const;

private:
    ByAddress<std::size_t> amounts;
    std::set<std::pair<std::size_t, std::string>, std::greater<>> bySize;
    std::size_t total = 0;
};

}  // namespace server
