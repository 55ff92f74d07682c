#include "services/online/server_data.h"

#include <gmock/gmock.h>

#include <bit>

#include "headless/random_game.h"
#include "platform/objects/object_type.h"
#include "services/online/seating.h"

namespace baloot {
namespace {

using testing::HasSubstr;

const Card kCard{CardType::Jack, CardSuit::Hearts};

TEST(ServerDataTest, EveryKindSurvivesItsBytes) {
    const ServerData messages[] = {
        {Parameter::SHUFFLEDDECK, {}, true, 0, CardsCollection::FullDeckOfCards()},
        {Parameter::BIDTYPE, {}, false, 2, BidType::ASHKAL},
        {Parameter::PLAYACTION, {}, true, 0, PlayAction{.Card = kCard, .Baloot = true}},
        {Parameter::GAMESTATE, {}, false, 0, sim::PlayRandomGame(1).snapshots.at(20)},
        {Parameter::REQUESTS, 3, false, 0, std::string("A1_B2")},
        {Parameter::RELOAD, {}, false, 0, std::string("player")},
    };
    for (const ServerData& message : messages) {
        const std::string bytes = ConvertToByte(message);
        EXPECT_EQ(GetFromByte(bytes), message);
        EXPECT_TRUE(bytes.size() >= 256 && std::has_single_bit(bytes.size())) << bytes.size();
    }
}

TEST(ServerDataTest, TheRecordNamesItsClassAndItsMembersInOrder) {
    std::string members;
    for (const char* name :
         {"parameter", "networkIndex", "partnerMove", "movesOver", "moves", "value"}) {
        const std::string member = platform::PropertyMember(name);
        members += static_cast<char>(member.size()) + member;
    }
    const std::string bytes = ConvertToByte({Parameter::BIDTYPE, {}, true, 0, BidType::PASS});
    EXPECT_THAT(bytes, HasSubstr("Baloot.NetworkManager+ServerData" + std::string("\6\0\0\0", 4) +
                                 members));
    EXPECT_THAT(bytes, HasSubstr("Baloot.NetworkManager+Parameter"));
}

TEST(ServerDataTest, WhatNoDeviceSendsIsRefused) {
    CardsCollection cardTwice = CardsCollection::FullDeckOfCards();
    cardTwice[0] = cardTwice[1];
    const ServerData messages[] = {
        {.parameter = Parameter::SHUFFLEDDECK, .value = cardTwice},
        {.parameter = Parameter::SHUFFLEDDECK},
        {.parameter = Parameter::BIDTYPE, .value = PlayAction{.Card = kCard}},
        {.parameter = Parameter::PLAYACTION, .value = PlayAction{}},
        {.parameter = Parameter::GAMESTATE, .value = GameState{.SenderIndex = 4}},
        {.parameter = static_cast<Parameter>(6), .value = std::string("id")},
    };
    for (const ServerData& message : messages) EXPECT_FALSE(GetFromByte(ConvertToByte(message)));
    EXPECT_FALSE(GetFromByte(""));
}

TEST(SeatingTest, TheOrderIsTurnedSoThatTheUserSitsSouth) {
    const GameState opening{.FirstPlayer = 1,
                            .ChatChannel = "table",
                            .SeatingOrder = {"A", "B", "C", "D"},
                            .BotProfiles = {{.Id = "A"}, {.Id = "D"}}};
    const Seating seating = Seating::FromNewGame(opening, "C").value();
    EXPECT_THAT(seating.chairs, testing::ElementsAre("C", "D", "A", "B"));
    EXPECT_EQ(seating.playerRemoteIndex, 2);
    EXPECT_EQ(seating.firstPlayer, PlayerPosition::WEST);
    EXPECT_EQ(seating.bots, (std::vector<BotProfileManager>{{.Id = "D"}, {.Id = "A"}}));

    for (const std::vector<std::string>& order : std::vector<std::vector<std::string>>{
             {"A", "B", "C"}, {"A", "B", "E", "D"}, {"A", "C", "C", "D"}, {"", "B", "C", "D"}}) {
        EXPECT_FALSE(Seating::FromNewGame({.ChatChannel = "table", .SeatingOrder = order}, "C"));
    }
}

}  // namespace
}  // namespace baloot
