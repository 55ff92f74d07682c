#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Database;
class Environment;

// Tokens are stored, so that they outlast a restart of the server, but only as hashes.
class TokenStore {
public:
    // A token is good for its own purpose only. The numbers are stored.
    enum class Purpose { Realtime = 1, Social = 2 };

    TokenStore(Database& database, Environment& environment, std::chrono::seconds lifetime)
        : database(database), environment(environment), lifetime(lifetime) {}

    // An owner's oldest tokens give way to new ones.
    std::string Issue(Purpose purpose, const std::string& owner);
    // Nothing when the token is unknown or has expired.
    std::optional<std::string> OwnerOf(Purpose purpose, std::string_view token);
    void RevokeAll(Purpose purpose, const std::string& owner);

private:
    Database& database;
    Environment& environment;
    std::chrono::seconds lifetime;
};

}  // namespace server
