#pragma once

#include <string>

namespace baloot {

// Everything that a build or a user may configure, reached with Shared<Settings>(). The app fills
// it in before the first frame; baloot.example.toml lists every field.
struct Settings {
    // Where the rate pop-up's feedback mail goes, unless the server names another address.
    std::string supportEmail = "support@baloot.example";

    // Names the game's page in the store.
    std::string applicationId = "org.baloot.game";

    // An address that starts with "/" is on the game's own server.
    std::string probeUrl = "/health";
    std::string policyUrl = "/privacy";
    std::string rulesUrl = "/rules";
    // One more http(s) server from which players' pictures may be fetched.
    std::string avatarServer;
    // The picture of a player who has none of their own.
    std::string defaultAvatarUrl = "/baloot/avatars/guest/0.png";

    // What a player shares with friends, and the title of an invitation to a game.
    std::string shareUrl = "/rules";
    std::string gameRequestTitle = "Baloot";

    // Without an ad unit, no ad of that kind is ever shown.
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;

    // Seconds that a remote seat may stay silent before the master asks it to reload.
    float reloadPlayerTime = 30;
    // Milliseconds for which a dropped player keeps the seat, and an empty room survives.
    int playerTtl = 300'000;
    int roomTtl = 300'000;

    // The stored values can be read only with the pass phrase and salt they were written with.
    std::string passPhrase = "b7k2m9x4q1w8e5r3t6y0u2i9o4p7a1s5";
    std::string salt = "8badf00d5eedca5e";  // 8 bytes in hexadecimal
    std::string filePassPhrase = "file2026";

    // What the other three seats are called; empty means a label in the current language.
    std::string northName;
    std::string eastName;
    std::string westName;
    // The training bots' name, after the tag "[BOT]".
    std::string botName = "Trainer";

    bool operator==(const Settings&) const = default;
};

}  // namespace baloot
