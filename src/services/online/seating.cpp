/*
 * Works out who sits where in an online game of four. MakeNewGame lists the players, then bots, in
 * one order shared by the whole room; FromNewGame checks that snapshot and turns the order so that
 * this device's user sits at SOUTH. Store and Load carry the result through the player record, and
 * SeatOf leads from an id back to its seat.
 */
#include "services/online/seating.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/foundations/id_generator.h"
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"
#include "core/foundations/settings.h"
#include "protocol/pages.h"
#include "protocol/realtime.h"
#include "services/player/player_data.h"
#include "services/utilities.h"

namespace baloot {
namespace {

constexpr int kHighestBotLevel = 4;

bool IsName(const std::string& text) {
    return !text.empty() && text.size() <= protocol::kMaxNameBytes;
}

bool SeatsFourPlayers(const GameState& state) {
    const std::vector<std::string>& order = state.SeatingOrder;
    // The set in this test drops repeats: a, b, a, c leaves three names for four chairs and is
    // refused, since SeatOf could not tell the two chairs of a apart.
    return order.size() == kSeatCount && std::ranges::all_of(order, IsName) &&
           std::set(order.begin(), order.end()).size() == order.size();
}

}  // namespace

std::optional<Seating> Seating::FromNewGame(const GameState& state, const std::string& userId) {
    const int place = IndexOf(state.SeatingOrder, userId);
    // The snapshot comes from another device, so its indices and names are checked before anything
    // is looked up with them.
    if (state.PlayerState != PlayerStates::NEWGAME || !SeatsFourPlayers(state) || place < 0 ||
        state.FirstPlayer < 0 || state.FirstPlayer >= kSeatCount || !IsName(state.ChatChannel)) {
        return std::nullopt;
    }

    // The difference may be negative and counts round the table. With the user at place 3 and
    // first player 1 it is -2, which is seat 2; RemoteIndexOf leads back, as 2 + 3 = 5 wraps to 1.
    Seating seating{.playerRemoteIndex = place,
                    .firstPlayer = SeatAt(state.FirstPlayer - place),
                    .chatChannel = state.ChatChannel};
    for (const PlayerPosition seat : kSeats) {
        const std::string& id = state.SeatingOrder[seating.RemoteIndexOf(seat)];
        seating.chairs[seat] = id;
        const auto bot = std::ranges::find(state.BotProfiles, id, &BotProfileManager::Id);
        // A profile bearing the user's own id is ignored. The number of bots matters beyond this
        // list, because StartGameListener subtracts it from the seats to set the play mode.
        if (bot != state.BotProfiles.end() && id != userId) seating.bots.push_back(*bot);
    }
    return seating;
}

std::optional<Seating> Seating::Load(const PlayerData& record) {
    const std::optional<int> place = record.GetPlayerIndex();
    if (!place) return std::nullopt;

    Seating seating{.playerRemoteIndex = *place,
                    .chairs = {record.GetSeatingOrder()},
                    .firstPlayer = SeatAt(record.GetFirstPlayer()),
                    .chatChannel = record.GetChatChannel().value_or("")};
    if (!std::ranges::all_of(seating.chairs, IsName)) return std::nullopt;
    for (int slot = 0; slot < PlayerData::kBotSlots; ++slot) {
        BotProfileManager bot = record.GetBotId(slot);
        if (!bot.Id.empty()) seating.bots.push_back(std::move(bot));
    }
    return seating;
}

void Seating::Store(PlayerData& record) const {
    record.SetPlayerIndex(playerRemoteIndex);
    record.SetSeatingOrder(chairs);
    record.SetFirstPlayer(SeatIndex(firstPlayer));
    record.SetChatChannel(chatChannel);
    for (int slot = 0; slot < PlayerData::kBotSlots; ++slot) {
        // Unused slots are overwritten with blank profiles, which Load skips; otherwise bots of an
        // earlier game would come back.
        record.SetBotId(slot, slot < std::ssize(bots) ? bots[slot] : BotProfileManager{});
    }
}

PlayerPosition Seating::SeatOf(const std::string& playerId) const {
    const int seat = IndexOf(chairs, playerId);
    return seat < 0 ? PlayerPosition::NONE : SeatAt(seat);
}

GameState MakeNewGame(engine::Runtime& runtime, std::vector<std::string> playerIds) {
    // Another client may have made the room too large. Who is left out goes home refunded.
    if (playerIds.size() > kSeatCount) playerIds.resize(kSeatCount);
    GameState state{.FirstPlayer = RandomProvider::Instance(runtime).Next(0, kSeatCount),
                    .ChatChannel = IDGenerator::GetUniqueID(runtime),
                    .SeatingOrder = std::move(playerIds)};
    // Two players get bots with pictures 1 and 2 at places 2 and 3. Each bot's id goes into both
    // lists, as FromNewGame finds its profile by that id.
    for (int picture = 1; state.SeatingOrder.size() < kSeatCount; ++picture) {
        const int level = runtime.GetRandom().Next(1, kHighestBotLevel + 1);
        state.BotProfiles.push_back(MakeBot(runtime, level, picture));
        state.SeatingOrder.push_back(state.BotProfiles.back().Id);
    }
    return state;
}

BotProfileManager MakeBot(engine::Runtime& runtime, int level, int picture) {
    const Utilities& utilities = Utilities::Instance(runtime);
    return {.Id = utilities.GenerateGuestId(),
            .Name = utilities.GenerateGuestName(),
            .Level = std::to_string(level),
            .AvatarUrl = runtime.Shared<Settings>().avatarServer + protocol::AvatarPath(picture)};
}

}  // namespace baloot
