/*
 * Encrypts and decrypts texts and whole files with AES under a key made from a pass phrase. The
 * phrase is hashed with SHA-256, and KeyFor turns that digest and the salt into the AES key. Texts
 * also get a random prefix and Base64, which Decrypt takes off in reverse order. Files get
 * neither, so the two forms are not interchangeable.
 */
#include "services/player/en_dec.h"

#include "engine/runtime/file_store.h"

namespace baloot {
namespace {

using platform::Sha256;

constexpr int kKeyIterations = 1000;
// The prefix makes two encryptions of one value differ.
constexpr std::size_t kRandomPrefixBytes = 4;

// Throws for a missing file, which stops EncryptFile and DecryptFile before they write the target.
std::string ReadWhole(const engine::FileStore& files, const std::string& name) {
    const auto content = files.Read(name);
    if (!content) throw engine::FileError("there is no file " + name);
    return {content->begin(), content->end()};
}

void WriteWhole(engine::FileStore& files, const std::string& name, const std::string& content) {
    files.Write(name, engine::Bytes(content.begin(), content.end()));
}

}  // namespace

std::string EnDec::Encrypt(std::string_view value, const std::string& pwd) const {
    return platform::Base64Encode(AES_Encrypt(GetRandomBytes().append(value), Sha256(pwd)));
}

std::string EnDec::Decrypt(std::string_view stored, const std::string& pwd) const {
    const std::string plain = AES_Decrypt(platform::Base64Decode(stored), Sha256(pwd));
    // Fewer than four bytes cannot hold the prefix. Exactly four are an encrypted empty value and
    // give an empty text.
    if (plain.size() < kRandomPrefixBytes) throw platform::CryptoError("the value is too short");
    return plain.substr(kRandomPrefixBytes);
}

void EnDec::EncryptFile(engine::FileStore& files, const std::string& source,
                        const std::string& target, const std::string& pwd) const {
    WriteWhole(files, target, AES_Encrypt(ReadWhole(files, source), Sha256(pwd)));
}

void EnDec::DecryptFile(engine::FileStore& files, const std::string& source,
                        const std::string& target, const std::string& pwd) const {
    WriteWhole(files, target, AES_Decrypt(ReadWhole(files, source), Sha256(pwd)));
}

std::string EnDec::GetRandomBytes() {
    return platform::SecureRandomBytes(kRandomPrefixBytes);
}

std::string EnDec::AES_Encrypt(std::string_view plain, const std::string& passwordBytes) const {
    return platform::AesEncrypt(plain, KeyFor(passwordBytes));
}

std::string EnDec::AES_Decrypt(std::string_view cipher, const std::string& passwordBytes) const {
    return platform::AesDecrypt(cipher, KeyFor(passwordBytes));
}

// The returned reference points into the map and stays valid when later keys are added. A const
// call may insert here, so threads that share one object need a lock around it.
const platform::AesKey& EnDec::KeyFor(const std::string& passwordBytes) const {
    if (!keys.contains(passwordBytes)) {
        keys[passwordBytes] = platform::DeriveAesKey(passwordBytes, salt, kKeyIterations);
    }
    return keys.at(passwordBytes);
}

}  // namespace baloot
