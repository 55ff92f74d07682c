/*
 * Writes bytes as uppercase hexadecimal, two digits for each: the SHA-256 digest of a secret, or
 * random bytes from the environment for ids and tokens.
 */
#include "server/store/secrets.h"

#include <openssl/sha.h>

#include <array>

#include "server/environment.h"

namespace server {
namespace {

constexpr std::size_t kPublicIdBytes = 8;
constexpr std::size_t kTokenBytes = 32;

template <typename Bytes>
std::string ToHex(const Bytes& bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    for (const auto element : bytes) {
        // A plain char may be negative, which would spoil the index. As unsigned, 0xA7 is 167: 167
        // / 16 = 10 gives A, 167 % 16 = 7 gives 7.
        const auto byte = static_cast<unsigned char>(element);
        hex += kDigits[byte / kDigits.size()];
        hex += kDigits[byte % kDigits.size()];
    }
    return hex;
}

}  // namespace

SecretHash::SecretHash(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    hex = ToHex(digest);
}

std::string MakePublicId(Environment& environment) {
    return ToHex(environment.RandomBytes(kPublicIdBytes));
}

std::string MakeToken(Environment& environment) {
    return ToHex(environment.RandomBytes(kTokenBytes));
}

}  // namespace server
