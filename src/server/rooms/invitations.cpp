/*
 * Stores invitations under rising numbers, with indexes by room, by guest and by holder, where a
 * holder is the inviter's account or address. Grant makes room under three limits before it adds
 * an entry, and Revoke is the one way out, undoing each index and share. Lower numbers are older,
 * which the evictions and ForgetExpired rely on.
 */
#include "server/rooms/invitations.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace server {

void Invitations::Grant(const std::string& room, const std::string& guest, const Inviter& inviter,
                        Time now) {
    // Inviting again renews the time and takes a new number. Revoking first keeps the old entry
    // from counting against the limits below.
    if (const Number* same = Find(room, guest)) Revoke(*same);
    Invitation invitation{room,
                          guest,
                          "account " + std::string(inviter.playerId),
                          "address " + std::string(inviter.address),
                          {std::string(inviter.playerId), std::string(inviter.address)},
                          now};

    if (const auto received = byGuest.find(guest);
        received != byGuest.end() && received->second.size() >= kPerGuest) {
        const std::optional<Number> givingWay = GivingWayTo(received->second, invitation.sender);
        // The newcomer itself has to give way, so nothing is granted.
        if (!givingWay) return;
        Revoke(*givingWay);
    }
    // Looked up only after the guest's eviction, which may have erased this very entry.
    if (const auto own = byHolder.find(invitation.account);
        own != byHolder.end() && own->second.size() >= kPerInviter) {
        Revoke(*own->second.begin());
    }
    // The holder with the most invitations loses its oldest one.
    if (all.size() >= kMaxInvitations) Revoke(*byHolder.find(shares.Largest())->second.begin());

    const Number number = ++last;
    byRoom.emplace(room, number);
    byGuest[guest].insert(number);
    for (const std::string* holder : {&invitation.account, &invitation.address}) {
        byHolder[*holder].insert(number);
        shares.Add(*holder, 1);
    }
    // Moved last, because the loop above still reads the holders' names from it.
    all.emplace(number, std::move(invitation));
}

bool Invitations::Admits(std::string_view room, std::string_view guest, Time now) const {
    const Number* found = Find(room, guest);
    // Checks the age itself, so an expired invitation admits nobody even before ForgetExpired has
    // run.
    return found != nullptr && now - all.at(*found).granted < kLifetime;
}

void Invitations::ForgetExpired(Time now) {
    while (!all.empty() && now - all.begin()->second.granted >= kLifetime) {
        Revoke(all.begin()->first);
    }
}

const Invitations::Number* Invitations::Find(std::string_view room, std::string_view guest) const {
    const auto [first, end] = byRoom.equal_range(room);
    const auto found = std::find_if(
        first, end, [&](const auto& entry) { return all.at(entry.second).guest == guest; });
    return found == end ? nullptr : &found->second;
}

// A guest holds only a few, so counting them is cheap.
std::optional<Invitations::Number> Invitations::GivingWayTo(const std::set<Number>& received,
                                                            const BoxHolding& newcomer) const {
    std::vector<BoxHolding> holdings;
    for (const Number number : received) holdings.push_back(all.at(number).sender);
    holdings.push_back(newcomer);
    const std::size_t index = GivingWay(holdings);
    // The newcomer stands last. With 3 received, index 3 means the newcomer, and index 1 the
    // second oldest.
    if (index == received.size()) return std::nullopt;
    return *std::next(received.begin(), static_cast<std::ptrdiff_t>(index));
}

// Takes the number by value, as callers pass one stored in an index that is erased here.
void Invitations::Revoke(Number number) {
    // The extracted node keeps the strings alive while the indexes are cleared.
    const auto node = all.extract(number);
    const Invitation& invitation = node.mapped();
    const auto [first, end] = byRoom.equal_range(invitation.room);
    byRoom.erase(
        std::find_if(first, end, [&](const auto& entry) { return entry.second == number; }));
    const auto forget = [&](auto& index, const std::string& key) {
        const auto entry = index.find(key);
        entry->second.erase(number);
        // Empty sets are removed, so a set that is found has a first element.
        if (entry->second.empty()) index.erase(entry);
    };
    forget(byGuest, invitation.guest);
    for (const std::string* holder : {&invitation.account, &invitation.address}) {
        forget(byHolder, *holder);
        shares.Remove(*holder, 1);
    }
}

}  // namespace server
