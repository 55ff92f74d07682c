#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/crypto/crypto.h"

namespace engine {
class FileStore;
}

namespace baloot {

// Guards the values of the player record against casual editing. A stored text is the Base64 of
// AES-256-CBC over four random bytes and the value, under a key derived from a pass phrase.
class EnDec {
public:
    explicit EnDec(std::string salt) : salt(std::move(salt)) {}

    std::string Encrypt(std::string_view value, const std::string& pwd) const;
    // Throws platform::CryptoError for a text that Encrypt did not make under this pass phrase.
    std::string Decrypt(std::string_view stored, const std::string& pwd) const;

    // The whole-file forms add neither the random bytes nor Base64. They also throw
    // engine::FileError, and leave the target as it was when they fail.
    void EncryptFile(engine::FileStore& files, const std::string& source, const std::string& target,
                     const std::string& pwd) const;
    void DecryptFile(engine::FileStore& files, const std::string& source, const std::string& target,
                     const std::string& pwd) const;

    // The steps of the above. `passwordBytes` is the SHA-256 digest of a pass phrase.
    static std::string GetRandomBytes();
    std::string AES_Encrypt(std::string_view plain, const std::string& passwordBytes) const;
    std::string AES_Decrypt(std::string_view cipher, const std::string& passwordBytes) const;

private:
    const platform::AesKey& KeyFor(const std::string& passwordBytes) const;

    std::string salt;
    // Deriving a key is slow by design, so it is done once for each pass phrase.
    mutable std::map<std::string, platform::AesKey> keys;
};

}  // namespace baloot
