/*
 * Checks the codec that encrypts stored values and files under a pass phrase. It compares one
 * value with what the openssl command line makes of it, then covers round trips, refused input and
 * files.
 */
#include "services/player/en_dec.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/foundations/settings.h"
#include "engine/runtime/file_store.h"

namespace baloot {
namespace {

std::string OutputOf(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    // The character stays an int until it is compared, since as a char the byte 255 could pass for
    // EOF.
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        output += static_cast<char>(c);
    }
    return output;
}

struct EnDecTest : testing::Test {
    // The phrase refers into the settings and the codec reads its salt from them, so they must
    // come first.
    const Settings settings{};
    const std::string& phrase = settings.passPhrase;
    const EnDec codec{platform::HexDecode(settings.salt)};
};

TEST_F(EnDecTest, AStoredValueDecryptsWithTheOpensslCommandLine) {
    // The SHA-256 of the phrase is the PBKDF2 password. The 48 derived bytes are 96 hex digits: 64
    // for the key and 32 for the IV. The value starts at the fifth decrypted byte, hence tail -c
    // +5.
    const std::string script = fmt::format(R"(
        password=$(printf %s {} | openssl dgst -sha256 -r | cut -c1-64)
        stream=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:$password \
            -kdfopt hexsalt:{} -kdfopt iter:1000 PBKDF2 | tr -d ':\n')
        echo {} | openssl enc -d -aes-256-cbc -a \
            -K $(echo $stream | cut -c1-64) -iv $(echo $stream | cut -c65-96) | tail -c +5)",
                                           phrase, settings.salt, codec.Encrypt("4000", phrase));
    EXPECT_EQ(OutputOf(script), "4000");
}

TEST_F(EnDecTest, ValuesComeBackAndNeverLookTheSameTwice) {
    // Four bytes precede the value and padding fills the last block. "-2147483648" makes 4 + 11 =
    // 15 bytes, one block, 24 characters in Base64. "twelve bytes" makes 16, so padding needs a
    // second block: 32 bytes, 44 characters.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 24}, {"0", 24}, {"-2147483648", 24}, {"twelve bytes", 44}, {"عبدالله", 44}};
    for (const auto& [value, storedLength] : cases) {
        const std::string stored = codec.Encrypt(value, phrase);
        EXPECT_EQ(stored.size(), storedLength) << value;
        EXPECT_EQ(codec.Decrypt(stored, phrase), value);
        EXPECT_NE(codec.Encrypt(value, phrase), stored);
    }
}

TEST_F(EnDecTest, RefusesWhatItDidNotMake) {
    // The same key as the codec's, to encrypt "abc" correctly: its three bytes are fewer than the
    // four that precede a value.
    const platform::AesKey key =
        platform::DeriveAesKey(platform::Sha256(phrase), platform::HexDecode(settings.salt), 1000);
    const std::string good = codec.Encrypt("7", phrase);
    const std::string damaged[] = {
        "",
        "====",
        "not base64!!",
        good.substr(0, 20),
        good.substr(0, 22) + "=A",
        platform::Base64Encode(std::string(16, 'x')),
        platform::Base64Encode(platform::AesEncrypt("abc", key)),
    };
    for (const std::string& stored : damaged) {
        EXPECT_THROW(codec.Decrypt(stored, phrase), platform::CryptoError) << stored;
    }
}

TEST_F(EnDecTest, AFileComesBackOnlyWithItsPassPhrase) {
    engine::MemoryFileStore files;
    const engine::Bytes content{0, 1, 2, 255};
    files.Write("plain", content);
    codec.EncryptFile(files, "plain", "secret", settings.filePassPhrase);
    codec.DecryptFile(files, "secret", "again", settings.filePassPhrase);
    EXPECT_EQ(files.Read("again"), content);

    EXPECT_THROW(codec.DecryptFile(files, "secret", "plain", "wrong"), platform::CryptoError);
    EXPECT_THROW(codec.EncryptFile(files, "missing", "plain", phrase), engine::FileError);
    // Neither failure may have touched its target file.
    EXPECT_EQ(files.Read("plain"), content);
}

}  // namespace
}  // namespace baloot
