#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/flow/game_modes.h"
#include "core/foundations/persistent.h"
#include "engine/runtime/clock.h"
#include "services/player/numbers.h"
#include "services/player/record_store.h"

namespace baloot {

struct BotProfileManager;
struct PlayerStatistics;

// For each lucky-card slot, the index of the revealed card plus 1, or 0 while the slot is hidden.
using LuckyCards = std::array<int, 3>;
// The player id at each local seat.
using SeatingOrder = std::array<std::string, 4>;

// The player's record, and the only user of the stored preferences. A getter never fails: a value
// that is absent or unreadable gives its default. Add to a counter with SaturatingAdd.
class PlayerData : public Persistent<PlayerData> {
public:
    static constexpr const char* kGuestLogin = "guest";
    static constexpr const char* kSocialLogin = "facebook";
    static constexpr const char* kEnglish = "english";
    static constexpr const char* kArabic = "arabic";
    static constexpr int kDefaultRewardInterval = 86'400;
    static constexpr int kBotSlots = 3;

    using Persistent::Persistent;

    // Each is raised by its setter, after the value is stored.
    engine::Event<int> onBalanceUpdateListener;
    engine::Event<int> onXPUpdateListener;
    engine::Event<int> onMatchesUpdateListener;
    engine::Event<int> onWinsUpdateListener;
    engine::Event<int> onEarningsUpdateListener;
    engine::Event<int> onXpMultiplierListener;

    // Counters and progress.
    int GetBalance() const;
    // Also brings the backend's statistics up to date.
    void SetBalance(int balance);
    int GetXP() const;
    void SetXP(int xp);
    int GetMatches() const;
    void SetMatches(int matches);
    int GetWins() const;
    void SetWins(int wins);
    int GetEarnings() const;
    void SetEarnings(int earnings);
    // Always a valid index into Constants::bets and Constants::rewards.
    int GetBet() const;
    void SetBet(int index);
    int GetUserLevel() const;
    void SetUserLevel(int level);

    // Reward gates. A gate that was never used was unlocked two days ago, so it is open.
    double GetRewardInterval() const;
    void SetRewardInterval(int seconds);
    double GetXPDuration() const;
    void SetXPDuration(int seconds);
    int GetRewardedVideoImpression() const;
    void SetRewardedVideoImpression(int count);
    engine::TimePoint GetDailyCardsUnlockTime() const;
    void SetDailyCardsUnlockTime(engine::TimePoint time);
    engine::TimePoint GetDailyChestUnlockTime() const;
    void SetDailyChestUnlockTime(engine::TimePoint time);
    engine::TimePoint GetDailyVideosUnlockTime() const;
    // Counts one video, and stores the time only when the count reaches its limit.
    void SetDailyVideosUnlockTime(engine::TimePoint time);
    engine::TimePoint GetXPBoosterUnlockTime() const;
    void SetXPBoosterUnlockTime(engine::TimePoint time);
    LuckyCards GetLuckyCards() const;
    void SetLuckyCards(const std::optional<LuckyCards>& cards);
    // The ids of used gift cards and other deleted requests that the social network may still list.
    std::vector<std::string> GetDeletedRequests() const;
    void SetDeletedRequests(const std::vector<std::string>& ids);

    // Identity and switches.
    bool IsLoggedInAsGuest() const;
    bool IsLoggedInAsSocial() const;
    void SetLogInAccount(const std::string& kind);
    // The first read of each of these three makes the value and stores it.
    std::string GetUserName();
    std::string GetUserID();
    std::string GetUserAvatarUrl();
    // True for English, false for Arabic.
    bool GetLanguage() const;
    void SetLanguage(const std::string& language);
    bool GetAudioStatus() const;
    void SetAudioStatus(bool on);
    bool GetMusicStatus() const;
    void SetMusicStatus(bool on);
    bool GetVibrationState() const;
    void SetVibrationState(bool on);
    // 1 once the rate pop-up is not to open again.
    int GetRateStatus() const;
    void SetRateStatus();
    bool GetAdsStatus() const;
    void SetAdsStatus(const std::string& status);

    // The running online game, from which a device finds its way back to the table. An empty text
    // or no value deletes what is stored.
    std::optional<std::string> GetRoomId() const;
    void SetRoomId(const std::string& roomId);
    // The present when no time is stored, and long ago when it is unreadable.
    engine::TimePoint GetGameSaveTime() const;
    void SetGameSaveTime(engine::TimePoint time);
    std::optional<std::string> GetChatChannel() const;
    void SetChatChannel(const std::string& channel);
    // The user's place in the room's seating order; nothing until a game has started.
    std::optional<int> GetPlayerIndex() const;
    void SetPlayerIndex(std::optional<int> index);
    // The local seat of the game's first player.
    int GetFirstPlayer() const;
    void SetFirstPlayer(std::optional<int> seat);
    // The stake that was charged and is neither refunded nor settled yet.
    std::optional<int> GetHeldStake() const;
    void SetHeldStake(std::optional<int> stake);
    SeatingOrder GetSeatingOrder() const;
    void SetSeatingOrder(const SeatingOrder& players);
    BotProfileManager GetBotId(int index) const;
    void SetBotId(int index, const BotProfileManager& bot);
    GameMode GetGameMode() const;
    // No mode also puts the shell back into TUTORIAL.
    void SetGameMode(std::optional<GameMode> mode);
    PlayMode GetPlayMode() const;
    void SetPlayMode(std::optional<PlayMode> mode);
    // Forgets the room, the user's place and the first player, so that nothing is rejoined.
    void ForgetRoom();

    // The exchange with the backend.
    void LoadTitleData(const std::map<std::string, std::string>& data);
    // False on a new device, or one that lost its preferences, until the backend has sent a record.
    bool HasRecord() const;
    void UpdatePlayerStatistics();
    // With `persistent` the backend's values replace the device's, unless the device has changes
    // that the backend never received.
    void LoadPlayerStatistics(const PlayerStatistics& statistics, bool persistent);

private:
    void OnFirstFrame() override;
    // Follows every change of the balance.
    void SyncStatistics();
    bool IsRestoring() const;
    engine::TimePoint UnlockTime(const char* key) const;

    RecordStore store{GetRuntime()};
    // Whether the backend's statistics replaced the device's at their last answer.
    bool overriden = true;
    int postsMade = 0;
};

}  // namespace baloot
