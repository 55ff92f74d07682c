/*
 * Stores what a device needs to return to a running game. The room, the chat channel and the save
 * time are plain texts; the seats, modes, held stake and bot profiles are secret entries. Numbers
 * read back for a seat or a mode pass through UpTo, so one that is out of range becomes nothing or
 * the getter's default. The seating order and the bots use one entry per index, with the index
 * appended to the key.
 */
#include "core/flow/game_state.h"
#include "services/player/player_data.h"
#include "services/player/record_keys.h"
#include "services/shell_link.h"

namespace baloot {
namespace {

// Used both to write and to read the save time. After a change here, times already stored in the
// old form may no longer parse and would then read as long ago.
constexpr const char* kSaveTimePattern = "%Y-%m-%d %H:%M:%S";
constexpr int kLastSeat = std::tuple_size_v<SeatingOrder> - 1;

// Ties a key to the profile member stored under it. GetBotId and SetBotId walk the same table, so
// a further text field needs only one more row.
struct BotField {
    const char* key;
    std::string BotProfileManager::*text;
};

constexpr BotField kBotFields[] = {
    {keys::kBotId, &BotProfileManager::Id},
    {keys::kBotName, &BotProfileManager::Name},
    {keys::kBotLevel, &BotProfileManager::Level},
    {keys::kBotUrl, &BotProfileManager::AvatarUrl},
};

// Appends the number to the key: "x" with 2 gives "x2".
std::string Numbered(const char* key, std::integral auto number) {
    return key + std::to_string(number);
}

// A stored number becomes a seat or a mode only when there is such a one.
template <class T>
std::optional<T> UpTo(T last, std::optional<int> number) {
    // `last` itself is allowed: with kLastSeat, which is 3, a stored 3 is a seat, while 4 and -1
    // give nothing. For a mode this relies on the enum's values running from 0 to `last` without
    // gaps.
    if (!number || *number < 0 || *number > static_cast<int>(last)) return std::nullopt;
    return static_cast<T>(*number);
}

template <class Mode>
std::optional<int> NumberOf(std::optional<Mode> mode) {
    if (!mode) return std::nullopt;
    return static_cast<int>(*mode);
}

}  // namespace

std::optional<std::string> PlayerData::GetRoomId() const {
    return store.PlainText(keys::kRoom);
}

void PlayerData::SetRoomId(const std::string& roomId) {
    store.PutPlainText(keys::kRoom, roomId);
}

engine::TimePoint PlayerData::GetGameSaveTime() const {
    const std::optional<std::string> text = store.PlainText(keys::kSaveTime);
    if (!text) return GetRuntime().GetClock().Now();
    return engine::ParseLocalTime(*text, kSaveTimePattern).value_or(engine::TimePoint());
}

void PlayerData::SetGameSaveTime(engine::TimePoint time) {
    store.PutPlainText(keys::kSaveTime, engine::FormatLocalTime(time, kSaveTimePattern));
}

std::optional<std::string> PlayerData::GetChatChannel() const {
    return store.PlainText(keys::kChatChannel);
}

void PlayerData::SetChatChannel(const std::string& channel) {
    store.PutPlainText(keys::kChatChannel, channel);
}

std::optional<int> PlayerData::GetPlayerIndex() const {
    return UpTo(kLastSeat, store.SecretNumber(keys::kPlayerIndex));
}

void PlayerData::SetPlayerIndex(std::optional<int> index) {
    store.PutSecretNumber(keys::kPlayerIndex, index);
}

int PlayerData::GetFirstPlayer() const {
    return UpTo(kLastSeat, store.SecretNumber(keys::kFirstPlayer)).value_or(0);
}

void PlayerData::SetFirstPlayer(std::optional<int> seat) {
    store.PutSecretNumber(keys::kFirstPlayer, seat);
}

std::optional<int> PlayerData::GetHeldStake() const {
    // This is the amount and not the index of the bet, so a refund returns what was charged even
    // if another bet has been chosen since.
    return store.SecretNumber(keys::kHeldStake);
}

void PlayerData::SetHeldStake(std::optional<int> stake) {
    store.PutSecretNumber(keys::kHeldStake, stake);
}

SeatingOrder PlayerData::GetSeatingOrder() const {
    SeatingOrder players;
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        players[seat] = store.SecretText(Numbered(keys::kChair, seat)).value_or("");
    }
    return players;
}

void PlayerData::SetSeatingOrder(const SeatingOrder& players) {
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        store.PutSecretText(Numbered(keys::kChair, seat), players[seat]);
    }
}

BotProfileManager PlayerData::GetBotId(int index) const {
    BotProfileManager bot;
    for (const auto& [key, text] : kBotFields) {
        bot.*text = store.SecretText(Numbered(key, index)).value_or("");
    }
    return bot;
}

void PlayerData::SetBotId(int index, const BotProfileManager& bot) {
    for (const auto& [key, text] : kBotFields) store.PutSecretText(Numbered(key, index), bot.*text);
}

GameMode PlayerData::GetGameMode() const {
    // TOURNAMENT is the upper bound, so a mode placed after it in the enum would read back as
    // INACTIVE until this bound is moved. PLAYMODE reads are bounded by FOURPLAYER in the same
    // way.
    return UpTo(GameMode::TOURNAMENT, store.SecretNumber(keys::kGameMode))
        .value_or(GameMode::INACTIVE);
}

void PlayerData::SetGameMode(std::optional<GameMode> mode) {
    store.PutSecretNumber(keys::kGameMode, NumberOf(mode));
    // Only clearing the mode reaches the shell; storing an actual mode leaves the shell's own mode
    // as it is.
    if (!mode) Use<ShellLink>().SetGameMode(GameMode::TUTORIAL);
}

PlayMode PlayerData::GetPlayMode() const {
    return UpTo(PlayMode::FOURPLAYER, store.SecretNumber(keys::kPlayMode))
        .value_or(PlayMode::BOTPLAYER);
}

void PlayerData::SetPlayMode(std::optional<PlayMode> mode) {
    store.PutSecretNumber(keys::kPlayMode, NumberOf(mode));
}

// The held stake is not touched, so Stake::Refund can still give it back afterwards.
void PlayerData::ForgetRoom() {
    SetRoomId("");
    SetPlayerIndex(std::nullopt);
    SetFirstPlayer(std::nullopt);
}

}  // namespace baloot
