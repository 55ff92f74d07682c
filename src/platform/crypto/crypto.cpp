/*
 * Wraps OpenSSL so that callers pass and receive plain strings and hear of failure as CryptoError.
 * Data reaches the library through In, Out and Length, and Require checks the status that comes
 * back. Encrypting and decrypting share RunAes and differ only in the direction. No state is kept
 * between calls, so the functions can be used in any order.
 */
#include "platform/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace platform {
namespace {

constexpr std::size_t kAesBlockSize = 16;
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int, so an input must stay below 2 GiB.
int Length(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

// OpenSSL answers 1 for success, while both 0 and negative values can mean failure, so a test for
// zero would not do.
void Require(int status, const char* problem) {
    if (status != 1) {
        throw CryptoError(problem);
    }
}

std::string RunAes(std::string_view input, const AesKey& key, Direction direction) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Require(context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key.data(),
                                         key.iv.data(), static_cast<int>(direction)),
            "AES is not available");

    // Padding adds 1 to 16 bytes, so one spare block is enough. Encrypting 20 bytes, the update
    // writes 16 and the final step 16 more; decrypting those 32 gives 16 and then 4.
    std::string output(input.size() + kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    Require(EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)),
            "AES failed");
    Require(EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail),
            "the cipher text is damaged or was made with another key");
    output.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return output;
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    Require(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_sha256(), nullptr),
            "SHA-256 failed");
    return digest;
}

std::string SecureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Out(bytes), Length(bytes)), "the system has no secure random source");
    return bytes;
}

AesKey DeriveAesKey(std::string_view password, std::string_view salt, int iterations) {
    AesKey derived;
    // One stream of 48 bytes: the first 32 become the key and the next 16 the vector. Changing
    // this split would make data encrypted earlier unreadable.
    std::string stream(derived.key.size() + derived.iv.size(), '\0');
    Require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), Length(password), In(salt), Length(salt),
                                   iterations, Length(stream), Out(stream)),
            "key derivation failed");
    std::copy_n(In(stream), derived.key.size(), derived.key.begin());
    std::copy_n(In(stream) + derived.key.size(), derived.iv.size(), derived.iv.begin());
    return derived;
}

std::string AesEncrypt(std::string_view plain, const AesKey& key) {
    return RunAes(plain, key, Direction::Encrypt);
}

std::string AesDecrypt(std::string_view cipher, const AesKey& key) {
    return RunAes(cipher, key, Direction::Decrypt);
}

std::string Base64Encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 1 byte gives 4, and 4 bytes give 8.
    const std::size_t length = (bytes.size() + 2) / 3 * 4;
    std::string text(length + 1, '\0');  // OpenSSL appends a terminator.
    EVP_EncodeBlock(Out(text), In(bytes), Length(bytes));
    text.resize(length);
    return text;
}

std::string Base64Decode(std::string_view text) {
    // OpenSSL tolerates blanks and misplaced padding, so the shape is checked here.
    const std::size_t digits = std::min(text.find_first_not_of(kBase64Alphabet), text.size());
    // Everything from the first character outside the alphabet on counts as padding, and only
    // nothing, = or == passes.
    const std::string_view padding = text.substr(digits);
    if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
        throw CryptoError("the text is not Base64");
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Out(bytes), In(text), Length(text));
    // The decoder writes a zero byte for each padding sign. QQ== first gives 3 bytes, of which 1
    // remains.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string HexEncode(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

std::string HexDecode(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::string_view pair = text.substr(i, 2);
        unsigned char byte = 0;
        const char* end = std::from_chars(pair.data(), pair.data() + pair.size(), byte, 16).ptr;
        // The parser stops at the first character that is no digit, so both a bad digit and the
        // lone last character of an odd-length text leave end short of 2.
        if (end - pair.data() != 2) throw CryptoError("the text is not hexadecimal");
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace platform
