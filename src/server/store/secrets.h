#pragma once

#include <string>
#include <string_view>

namespace server {

class Environment;

// The only form in which a device identifier or a token is kept. Both are long and random, so an
// unsalted SHA-256 is enough.
class SecretHash {
public:
    explicit SecretHash(std::string_view secret);

    const std::string& Hex() const { return hex; }

private:
    std::string hex;
};

// 16 hexadecimal digits that name an account or a person to other players.
std::string MakePublicId(Environment& environment);

// 64 hexadecimal digits that nobody can guess.
std::string MakeToken(Environment& environment);

}  // namespace server
