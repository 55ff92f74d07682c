/*
 * Gives each value of the player record one of three forms over a shared preference store: plain
 * text, text encrypted with the pass phrase and salt from Settings, or a date in ticks. The calls
 * build on one another: a counter goes through a secret number, that through secret text, and
 * writes end in plain text, where an empty text turns into erasing the key.
 */
#include "services/player/record_store.h"

#include "core/foundations/settings.h"
#include "services/player/analytics_manager.h"
#include "services/player/numbers.h"
#include "services/player/stored_date.h"

namespace baloot {
namespace {

std::string MirrorOf(const std::string& key) {
    return key + "RAW";
}

}  // namespace

RecordStore::RecordStore(engine::Runtime& runtime)
    : runtime(runtime),
      plain(runtime.Shared<platform::PreferenceStore>()),
      passPhrase(runtime.Shared<Settings>().passPhrase),
      codec(platform::HexDecode(runtime.Shared<Settings>().salt)) {}

std::optional<std::string> RecordStore::PlainText(std::string_view key) const {
    if (!plain.Has(key)) return std::nullopt;
    return plain.Text(key);
}

void RecordStore::PutPlainText(std::string_view key, const std::string& text) {
    if (text.empty()) {
        plain.Erase(key);
    } else {
        plain.PutText(key, text);
    }
}

std::optional<std::string> RecordStore::SecretText(std::string_view key) const {
    if (!plain.Has(key)) return std::nullopt;
    try {
        return codec.Decrypt(plain.Text(key), passPhrase);
    } catch (const platform::CryptoError& error) {
        // After the report the key looks absent to the caller, so PutSecretText simply encrypts
        // over an unreadable value.
        AnalyticsManager::Instance(runtime).ReportExceptions(__FILE__, __LINE__, error.what());
        return std::nullopt;
    }
}

void RecordStore::PutSecretText(std::string_view key, std::string_view text) {
    // Every encryption differs, so storing the same value again would cost a write to the disk.
    if (!text.empty() && SecretText(key) == text) return;
    // The empty text passes through unencrypted, so that PutPlainText sees it as empty and erases
    // the key.
    PutPlainText(key, text.empty() ? std::string() : codec.Encrypt(text, passPhrase));
}

std::optional<int> RecordStore::SecretNumber(std::string_view key) const {
    const auto text = SecretText(key);
    if (!text) return std::nullopt;
    return ParseInt(*text).value_or(0);
}

void RecordStore::PutSecretNumber(std::string_view key, std::optional<int> number) {
    PutSecretText(key, number ? std::to_string(*number) : std::string());
}

int RecordStore::Counter(const std::string& key) const {
    // The mirror stands in for a secret that is absent or fails to decrypt. One that decrypts to a
    // text such as "abc" counts as 0, and the mirror is not used.
    return SecretNumber(key).value_or(plain.Integer(MirrorOf(key)));
}

void RecordStore::PutCounter(const std::string& key, int count) {
    plain.PutInteger(MirrorOf(key), count);
    PutSecretNumber(key, count);
}

std::optional<engine::TimePoint> RecordStore::Date(std::string_view key) const {
    return FromStoredDate(plain.Text(key));
}

void RecordStore::PutDate(std::string_view key, engine::TimePoint time) {
    plain.PutText(key, ToStoredDate(time));
}

}  // namespace baloot
