#include "server/rooms/invitations.h"

#include <algorithm>

namespace server {

void Invitations::Grant(const std::string& room, const std::string& guest, Time now) {
    std::vector<Guest>& invited = guests[room];
    std::erase_if(invited, [&](const Guest& entry) { return entry.id == guest; });
    if (invited.size() >= kGuestsPerRoom) invited.erase(invited.begin());
    invited.push_back({guest, now});
}

bool Invitations::Admits(std::string_view room, std::string_view guest, Time now) const {
    const auto found = guests.find(room);
    return found != guests.end() && std::ranges::any_of(found->second, [&](const Guest& entry) {
               return entry.id == guest && now - entry.granted < kLifetime;
           });
}

void Invitations::ForgetExpired(Time now) {
    for (auto room = guests.begin(); room != guests.end();) {
        std::erase_if(room->second,
                      [&](const Guest& entry) { return now - entry.granted >= kLifetime; });
        room = room->second.empty() ? guests.erase(room) : std::next(room);
    }
}

}  // namespace server
