#include "services/player/en_dec.h"

#include "engine/runtime/file_store.h"

namespace baloot {
namespace {

constexpr int kKeyIterations = 1000;
// The prefix makes two encryptions of one value differ.
constexpr std::size_t kRandomPrefixBytes = 4;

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
    const std::string plain = platform::SecureRandomBytes(kRandomPrefixBytes).append(value);
    return platform::Base64Encode(platform::AesEncrypt(plain, KeyFor(pwd)));
}

std::string EnDec::Decrypt(std::string_view stored, const std::string& pwd) const {
    const std::string plain = platform::AesDecrypt(platform::Base64Decode(stored), KeyFor(pwd));
    if (plain.size() < kRandomPrefixBytes) throw platform::CryptoError("the value is too short");
    return plain.substr(kRandomPrefixBytes);
}

void EnDec::EncryptFile(engine::FileStore& files, const std::string& source,
                        const std::string& target, const std::string& pwd) const {
    WriteWhole(files, target, platform::AesEncrypt(ReadWhole(files, source), KeyFor(pwd)));
}

void EnDec::DecryptFile(engine::FileStore& files, const std::string& source,
                        const std::string& target, const std::string& pwd) const {
    WriteWhole(files, target, platform::AesDecrypt(ReadWhole(files, source), KeyFor(pwd)));
}

const platform::AesKey& EnDec::KeyFor(const std::string& pwd) const {
    if (!keys.contains(pwd)) {
        keys[pwd] = platform::DeriveAesKey(platform::Sha256(pwd), salt, kKeyIterations);
    }
    return keys.at(pwd);
}

}  // namespace baloot
