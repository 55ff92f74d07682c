/*
 * Keeps the login kind, the guest identity, the language and the user's switches. Nearly all of it
 * goes into the plain preferences; the ads status is stored as a secret text. The name, the id and
 * the avatar address are made on the first read and stored, so that later reads give the same
 * ones.
 */
#include "core/foundations/settings.h"
#include "services/player/player_data.h"
#include "services/player/record_keys.h"
#include "services/utilities.h"

namespace baloot {
namespace {

// An empty stored text counts as absent, and `make` runs only in that case. Should it give an
// empty text itself, the next call runs it again.
template <class Make>
std::string TextOrNew(platform::PreferenceStore& plain, const char* key, Make make) {
    if (plain.Text(key).empty()) plain.PutText(key, make());
    return plain.Text(key);
}

}  // namespace

bool PlayerData::IsLoggedInAsGuest() const {
    return store.PlainText(keys::kLogin) == kGuestLogin;
}

bool PlayerData::IsLoggedInAsSocial() const {
    return store.PlainText(keys::kLogin) == kSocialLogin;
}

void PlayerData::SetLogInAccount(const std::string& kind) {
    store.PutPlainText(keys::kLogin, kind);
}

std::string PlayerData::GetUserName() {
    return TextOrNew(store.Plain(), keys::kGuestName,
                     [this] { return Utilities::Instance(GetRuntime()).GenerateGuestName(); });
}

std::string PlayerData::GetUserID() {
    return TextOrNew(store.Plain(), keys::kGuestId,
                     [this] { return Utilities::Instance(GetRuntime()).GenerateGuestId(); });
}

std::string PlayerData::GetUserAvatarUrl() {
    return TextOrNew(store.Plain(), keys::kAvatarUrl,
                     [this] { return Shared<Settings>().defaultAvatarUrl; });
}

bool PlayerData::GetLanguage() const {
    // Any text other than the one for English, and also no text at all, reads as Arabic.
    return store.PlainText(keys::kLanguage) == kEnglish;
}

void PlayerData::SetLanguage(const std::string& language) {
    store.PutPlainText(keys::kLanguage, language);
}

bool PlayerData::GetAudioStatus() const {
    // The entry is an off switch: 0 means that the sound is on, and SetAudioStatus(true) stores 0.
    // The music entry works the same way.
    return store.Plain().Integer(keys::kAudioOff) == 0;
}

void PlayerData::SetAudioStatus(bool on) {
    store.Plain().PutInteger(keys::kAudioOff, on ? 0 : 1);
}

bool PlayerData::GetMusicStatus() const {
    return store.Plain().Integer(keys::kMusicOff) == 0;
}

void PlayerData::SetMusicStatus(bool on) {
    store.Plain().PutInteger(keys::kMusicOff, on ? 0 : 1);
}

bool PlayerData::GetVibrationState() const {
    // Unlike audio and music, this entry is 1 for on. The default of 1 makes vibration on until
    // the user turns it off.
    return store.Plain().Integer(keys::kVibrationOn, 1) != 0;
}

void PlayerData::SetVibrationState(bool on) {
    store.Plain().PutInteger(keys::kVibrationOn, on ? 1 : 0);
}

int PlayerData::GetRateStatus() const {
    return store.Plain().Integer(keys::kRated);
}

void PlayerData::SetRateStatus() {
    store.Plain().PutInteger(keys::kRated, 1);
}

bool PlayerData::GetAdsStatus() const {
    // Only the exact text "true" counts; any other text, or none, gives false.
    return store.SecretText(keys::kAds) == "true";
}

void PlayerData::SetAdsStatus(const std::string& status) {
    store.PutSecretText(keys::kAds, status);
}

}  // namespace baloot
