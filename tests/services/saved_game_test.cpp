#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/runtime/random.h"
#include "headless/random_game.h"
#include "platform/objects/object_reader.h"
#include "platform/objects/object_writer.h"
#include "services/saved_game/game_objects.h"
#include "services/saved_game/save_load_manager.h"
#include "support/cards.h"

namespace baloot {
namespace {

using platform::FormatError;
using platform::ObjectValue;
using support::Cards;

constexpr std::uint64_t kSeed = 1;

// The first snapshot of a phase; for PLAYING, one in the middle of a later trick.
GameState Snapshot(PlayerStates phase) {
    const auto snapshots = sim::PlayRandomGame(kSeed).snapshots;
    return *std::ranges::find_if(snapshots, [phase](const GameState& state) {
        return state.PlayerState == phase &&
               (!state.PlayerCards ||
                (state.CurrentTrickNumber == 3 && state.CurrentTurnNumber == 2));
    });
}

ObjectValue OverTheWire(const ObjectValue& value) {
    return platform::ReadObjectGraph(platform::WriteObjectGraph(value), GameObjectTypes());
}

TEST(SavedGame, HoldsTheLastSnapshotThatCouldBeWritten) {
    engine::MemoryFileStore files;
    EXPECT_THROW(SaveLoadManager::Load(files), engine::FileError);

    std::vector<GameState> states = sim::PlayRandomGame(kSeed).snapshots;
    states.push_back({.RequestId = "A1",
                      .FirstPlayer = 3,
                      .SenderIndex = 2,
                      .ChatChannel = "مجلس",
                      .SeatingOrder = {"a", "b", "c", "d"},
                      .BotProfiles = {{"d", "Dana", "4", "/1.png"}},
                      .TimeMachineDuration = 3.5F});
    for (const GameState& state : states) {
        ASSERT_TRUE(SaveLoadManager::Save(files, state));
        ASSERT_TRUE(SaveLoadManager::Load(files) == state);
    }

    files.full = true;
    EXPECT_FALSE(SaveLoadManager::Save(files, states.front()));
    EXPECT_TRUE(SaveLoadManager::Load(files) == states.back());
}

TEST(SavedGame, AppendingKeepsWhatTheFileHeld) {
    engine::MemoryFileStore files;
    engine::Bytes expected;
    for (const GameState& state : {GameState{.DealNumber = 1}, GameState{.DealNumber = 2}}) {
        ASSERT_TRUE(SaveLoadManager::Save(files, state, "deals", true));
        for (const std::uint8_t byte : SaveLoadManager::Encode(state)) expected.push_back(byte);
    }
    EXPECT_TRUE(files.Read("deals") == expected);
    EXPECT_EQ(SaveLoadManager::Load(files, "deals").DealNumber, 1);
}

TEST(SavedGame, ADamagedFileIsRefusedOrStillPlayable) {
    const engine::Bytes sound = SaveLoadManager::Encode(Snapshot(PlayerStates::PLAYING));
    engine::Random random(kSeed);
    // A stride that shares no factor with the sizes of the records reaches every kind of field.
    for (std::size_t place = 0; place < sound.size(); place += 7) {
        EXPECT_THROW(SaveLoadManager::Decode(std::span(sound).first(place)), FormatError);

        engine::Bytes damaged = sound;
        damaged[place] ^= static_cast<std::uint8_t>(1 << random.Next(0, 8));
        try {
            const GameState state = SaveLoadManager::Decode(damaged);
            if (state == SaveLoadManager::Decode(sound)) continue;
            EXPECT_NO_THROW(sim::ResumeRandomGame(kSeed, state, PlayerPosition::SOUTH)) << place;
        } catch (const FormatError&) {
            SUCCEED();
        }
    }
}

TEST(SavedGame, ImpossibleValuesAreNamed) {
    using enum PlayerStates;
    const struct {
        PlayerStates phase;
        void (*spoil)(GameState&);
        const char* named;
    } cases[] = {
        {NEWDEAL, [](GameState& s) { s.PlayerState = PlayerStates{8}; }, "PlayerStates"},
        {NEWDEAL, [](GameState& s) { s.CardDeck[0] = s.CardDeck[1]; }, "deck"},
        {BIDDING, [](GameState& s) { s.CardDeck.Clear(); }, "deck"},
        {BIDDING, [](GameState& s) { s.CurrentPlayer = PlayerPosition::NONE; }, "seat"},
        {BIDDING, [](GameState& s) { s.SenderIndex = 4; }, "seat"},
        {BIDDING, [](GameState& s) { s.TimeMachineDuration = 1e9F; }, "replay"},
        {CONTRACT, [](GameState& s) { s.CurrentContract = {}; }, "contract"},
        {CONTRACT, [](GameState& s) { s.CurrentContract.OriginalBidder = PlayerPosition::NONE; },
         "bidder"},
        {PLAYING, [](GameState& s) { s.PlayerCards.reset(); }, "hands"},
        {PLAYING, [](GameState& s) { s.PlayerCards->front().RemoveAt(0); }, "hand"},
        {PLAYING, [](GameState& s) { s.PlayerCards->front()[0] = s.CurrentTrick->front(); },
         "deck"},
        {PLAYING, [](GameState& s) { s.CurrentPlayer = NextPosition(s.CurrentPlayer); }, "turn"},
        {PLAYING, [](GameState& s) { s.CurrentTrickNumber = 9; }, "trick number"},
        {PLAYING, [](GameState& s) { s.EastWestProjects = {{ProjectType::Project_400}}; },
         "project"},
        {RESULT, [](GameState& s) { s.DealResult.EastWestScore = std::numeric_limits<int>::max(); },
         "result"},
    };
    for (const auto& spoilt : cases) {
        GameState state = Snapshot(spoilt.phase);
        spoilt.spoil(state);
        EXPECT_THAT([&] { SaveLoadManager::Decode(SaveLoadManager::Encode(state)); },
                    testing::ThrowsMessage<FormatError>(testing::HasSubstr(spoilt.named)));
    }
}

TEST(GameObjects, MovesTravelAndAreNotMistakenForEachOther) {
    const PlayAction action{.Projects = Cards("7♥ 8♥ 9♥ J♣ J♦ J♥ J♠").FindAvailableProjects({}),
                            .Card = support::CardOf("J♥"),
                            .Baloot = true,
                            .TurnNumber = 4,
                            .TrickNumber = 1};
    const CardsCollection deck = Snapshot(PlayerStates::NEWDEAL).CardDeck;
    EXPECT_TRUE(ReadPlayAction(OverTheWire(ToObject(action))) == action);
    EXPECT_EQ(ReadBid(OverTheWire(ToObject(BidType::GAHWA))), BidType::GAHWA);
    EXPECT_EQ(ReadDeck(OverTheWire(DeckToObject(deck))), deck);

    EXPECT_THROW(ReadGameState(ToObject(action)), FormatError);
    EXPECT_THROW(ReadPlayAction(ToObject(PlayAction{})), FormatError);
    EXPECT_THROW(ReadBid(ToObject(BidType{20})), FormatError);
    EXPECT_THROW(ReadDeck(DeckToObject(Cards("7♥"))), FormatError);
}

}  // namespace
}  // namespace baloot
