#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Who may enter a private room besides its host: the players that the host has invited to it. An
// invitation lasts a while, and a room keeps only its latest few, so that none of this grows.
class Invitations {
public:
    using Time = std::chrono::milliseconds;

    static constexpr Time kLifetime = std::chrono::hours(1);
    static constexpr std::size_t kGuestsPerRoom = 32;

    // The guest may enter the room of that name from now on.
    void Grant(const std::string& room, const std::string& guest, Time now);
    bool Admits(std::string_view room, std::string_view guest, Time now) const;
    // Forgets what has expired. Call it now and then.
    void ForgetExpired(Time now);

private:
    struct Guest {
        std::string id;
        Time granted{};
    };

    // By room, oldest first.
    std::map<std::string, std::vector<Guest>, std::less<>> guests;
};

}  // namespace server
