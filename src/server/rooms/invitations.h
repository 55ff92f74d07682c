#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "server/ledger/box_shares.h"
#include "server/ledger/shares.h"

namespace server {

// Who may enter a private room besides its host: the players that the host has invited to it. An
// invitation lasts a while. An inviter keeps only its latest few, and a guest's few are shared out
// among the accounts and networks that sent them, and all of them together are bounded, so that
// none of this grows with what strangers send, and strangers cannot push out a friend's.
class Invitations {
public:
    using Time = std::chrono::milliseconds;

    static constexpr Time kLifetime = std::chrono::hours(1);
    static constexpr std::size_t kPerInviter = 8;
    // Beyond these, the newest of the biggest holder of the guest's gives way (see GivingWay).
    static constexpr std::size_t kPerGuest = 8;
    // Beyond these, the inviter or address that holds the most loses its oldest.
    static constexpr std::size_t kMaxInvitations = 20'000;

    struct Inviter {
        std::string_view playerId;
        std::string_view address;
    };

    // The guest may enter the room of that name from now on, unless the guest's box is full and
    // this inviter holds the most of it.
    void Grant(const std::string& room, const std::string& guest, const Inviter& inviter, Time now);
    bool Admits(std::string_view room, std::string_view guest, Time now) const;
    // Forgets what has expired. Call it now and then.
    void ForgetExpired(Time now);
    std::size_t Count() const { return all.size(); }

private:
    // In the order granted.
    using Number = std::uint64_t;

    struct Invitation {
        std::string room;
        std::string guest;
        std::string account;  // The inviter's, as its share is named.
        std::string address;
        BoxHolding sender;
        Time granted{};
    };

    const Number* Find(std::string_view room, std::string_view guest) const;
    // The invitation of the guest's that gives way to the newcomer; none when the newcomer does.
    std::optional<Number> GivingWayTo(const std::set<Number>& received,
                                      const BoxHolding& newcomer) const;
    void Revoke(Number number);

    std::map<Number, Invitation> all;
    std::multimap<std::string, Number, std::less<>> byRoom;
    // Of each inviter's account and address, and of each guest.
    std::map<std::string, std::set<Number>, std::less<>> byHolder;
    std::map<std::string, std::set<Number>, std::less<>> byGuest;
    Shares shares;
    Number last = 0;
};

}  // namespace server
