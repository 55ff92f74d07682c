#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "server/ledger/shares.h"

namespace server {

// Who may enter a private room besides its host: the players that the host has invited to it. An
// invitation lasts a while. An inviter keeps only its latest few, and so does a guest, and all of
// them together are bounded, so that none of this grows with what strangers send.
class Invitations {
public:
    using Time = std::chrono::milliseconds;

    static constexpr Time kLifetime = std::chrono::hours(1);
    static constexpr std::size_t kPerInviter = 8;
    // Beyond these, the inviter that holds the most of the guest's loses its oldest to the guest.
    static constexpr std::size_t kPerGuest = 8;
    // Beyond these, the inviter or address that holds the most loses its oldest.
    static constexpr std::size_t kMaxInvitations = 20'000;

    struct Inviter {
        std::string_view playerId;
        std::string_view address;
    };

    // The guest may enter the room of that name from now on.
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
        Time granted{};
    };

    const Number* Find(std::string_view room, std::string_view guest) const;
    Number OldestOfLargestInviter(const std::set<Number>& numbers) const;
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
