#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Cryptographic primitives. Byte sequences travel as std::string, so they may hold any byte.
namespace platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An AES-256 key with the initialisation vector for CBC mode.
struct AesKey {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
};

std::string Sha256(std::string_view bytes);
std::string SecureRandomBytes(std::size_t count);

// Takes the key and then the vector from one PBKDF2 (HMAC-SHA1) stream.
AesKey DeriveAesKey(std::string_view password, std::string_view salt, int iterations);

// CBC mode with PKCS#7 padding. Decrypting throws CryptoError for a bad length or padding.
std::string AesEncrypt(std::string_view plain, const AesKey& key);
std::string AesDecrypt(std::string_view cipher, const AesKey& key);

// The standard alphabet, padded, without line breaks. Decoding throws CryptoError for other text.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

// Two digits per byte, written in lower case. Decoding throws CryptoError for other text.
std::string HexEncode(std::string_view bytes);
std::string HexDecode(std::string_view text);

}  // namespace platform
