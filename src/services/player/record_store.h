#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/clock.h"
#include "platform/preferences/preference_store.h"
#include "services/player/en_dec.h"

namespace baloot {

// The forms in which the player record keeps its values in the preferences. No read fails: a value
// that is absent or unreadable gives nothing, and an unreadable one is reported.
class RecordStore {
public:
    explicit RecordStore(engine::Runtime& runtime);

    platform::PreferenceStore& Plain() const { return plain; }

    // Putting an empty text or no number deletes the key.
    std::optional<std::string> PlainText(std::string_view key) const;
    void PutPlainText(std::string_view key, const std::string& text);
    std::optional<std::string> SecretText(std::string_view key) const;
    void PutSecretText(std::string_view key, std::string_view text);
    // A text that decrypts but is no integer reads as 0.
    std::optional<int> SecretNumber(std::string_view key) const;
    void PutSecretNumber(std::string_view key, std::optional<int> number);

    // A counter is a secret number with a plain mirror, which stands in when the secret is lost.
    int Counter(const std::string& key) const;
    void PutCounter(const std::string& key, int count);

    std::optional<engine::TimePoint> Date(std::string_view key) const;
    void PutDate(std::string_view key, engine::TimePoint time);

private:
    engine::Runtime& runtime;
    platform::PreferenceStore& plain;
    std::string passPhrase;
    EnDec codec;
};

}  // namespace baloot
