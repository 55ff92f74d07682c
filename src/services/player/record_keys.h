#pragma once

// Every key of the player record. The names are part of the stored file.
namespace baloot::keys {

// Counters: encrypted, with a plain mirror under the key followed by "RAW".
inline constexpr const char* kBalance = "BALANCE";
inline constexpr const char* kXp = "XP";
inline constexpr const char* kMatches = "MATCHES";
inline constexpr const char* kWins = "WINS";
inline constexpr const char* kEarnings = "EARNINGS";
inline constexpr const char* kImpressions = "IMPRESSION";

// Encrypted.
inline constexpr const char* kBet = "BET";
inline constexpr const char* kLevel = "PLAYERLEVEL";
inline constexpr const char* kRewardInterval = "INTERVAL";
inline constexpr const char* kBoosterDuration = "XPDURATION";
inline constexpr const char* kLuckyCards = "LUCKYCARD";
inline constexpr const char* kDeletedRequests = "DELETEDREQUESTS";
inline constexpr const char* kAds = "AdsStatus";

// Dates.
inline constexpr const char* kCardsUnlock = "CARDSUNLOCK";
inline constexpr const char* kChestUnlock = "CHESTUNLOCK";
inline constexpr const char* kVideoUnlock = "VIDEOUNLOCK";
inline constexpr const char* kBoosterUnlock = "XPBOOSTER";

// Plain.
inline constexpr const char* kLogin = "LOGIN";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kAudioOff = "AudioStatus";
inline constexpr const char* kMusicOff = "MusicStatus";
inline constexpr const char* kVibrationOn = "VibrationState";
inline constexpr const char* kRated = "RateStatus";
inline constexpr const char* kGuestName = "UniqueName";
inline constexpr const char* kGuestId = "UniqueID";
inline constexpr const char* kAvatarUrl = "AvatarUrl";

// Present while the device waits for the backend's record, and while the backend lacks a change.
inline constexpr const char* kRestoring = "RESTORING";
inline constexpr const char* kUnposted = "UNPOSTED";

// The running online game, plain.
inline constexpr const char* kRoom = "PREVIOUSROOM";
inline constexpr const char* kSaveTime = "GAMESAVETIME";
inline constexpr const char* kChatChannel = "CHATCHANNEL";

// The running online game, encrypted. A key that ends in "_" is followed by a seat or a slot.
inline constexpr const char* kPlayerIndex = "PLAYERINDEX";
inline constexpr const char* kFirstPlayer = "FIRSTPLAYER";
inline constexpr const char* kGameMode = "GAMEMODE";
inline constexpr const char* kPlayMode = "PLAYMODE";
inline constexpr const char* kHeldStake = "STAKE";
inline constexpr const char* kChair = "CHAIR_";
inline constexpr const char* kBotId = "BOTID_";
inline constexpr const char* kBotName = "BOTNAME_";
inline constexpr const char* kBotLevel = "BOTLVL_";
inline constexpr const char* kBotUrl = "BOTURL_";

}  // namespace baloot::keys
