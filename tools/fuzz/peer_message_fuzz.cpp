// Whatever a peer sends is either refused, or is a message that survives being sent on, that counts
// as a legal move, and, if it is a snapshot, that a game can be finished from.
//
// Few random bytes are a message, so the first byte may also pick a real one for the rest to edit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/flow/received_moves.h"
#include "core/rules/scoring.h"
#include "headless/random_game.h"
#include "services/online/seating.h"
#include "services/online/server_data.h"

namespace {

using namespace baloot;

constexpr std::size_t kSnapshotSamples = 64;

void Require(bool holds) {
    if (!holds) std::abort();
}

DealPlay FirstTrick() {
    DealPlay play{.trick = Trick(Contract::BidBy(PlayerPosition::EAST, ContractType::HEARTS),
                                 PlayerPosition::SOUTH)};
    for (const Card card : CardsCollection::FullDeckOfCards()) {
        play.playerCards[SeatAt(card.Index())].Add(card);
    }
    return play;
}

std::vector<std::string> MakeSamples() {
    const DealPlay play = FirstTrick();
    const PlayAction action{.Projects = play.AvailableProjects(), .Card = play.AllowedCards()[0]};
    const GameState opening{.ChatChannel = "C",
                            .SeatingOrder = {"a", "b", "c", "d"},
                            .BotProfiles = {{"d", "Guest", "1", "/"}}};
    std::vector<std::string> samples{
        ConvertToByte({Parameter::SHUFFLEDDECK, {}, true, 0, CardsCollection::FullDeckOfCards()}),
        ConvertToByte({Parameter::BIDTYPE, {}, false, 2, BidType::HOKOM}),
        ConvertToByte({Parameter::PLAYACTION, {}, true, 0, action}),
        ConvertToByte({Parameter::GAMESTATE, {}, true, 0, opening}),
        ConvertToByte({Parameter::REQUESTS, 1, false, 0, std::string("id")})};
    for (const GameState& state : sim::PlayRandomGame(1).snapshots) {
        if (samples.size() == kSnapshotSamples) break;
        samples.push_back(ConvertToByte({.parameter = Parameter::GAMESTATE, .value = state}));
    }
    return samples;
}

// An edit is two bytes of place and one of value.
std::string MessageFrom(std::span<const std::uint8_t> input) {
    constexpr std::size_t kEditBytes = 3;
    static const std::vector<std::string> kSamples = MakeSamples();
    if (input.empty() || input[0] == 0) return {input.begin(), input.end()};

    std::string bytes = kSamples[input[0] % kSamples.size()];
    for (input = input.subspan(1); input.size() >= kEditBytes; input = input.subspan(kEditBytes)) {
        bytes[(std::size_t{input[0]} << 8 | input[1]) % bytes.size()] = static_cast<char>(input[2]);
    }
    return bytes;
}

void Check(const auto& /*value*/) {}

void Check(const CardsCollection& deck) {
    Require(AcceptedDeck(deck, 1).IsWholeDeck());
}

void Check(BidType bid) {
    const Auction auction{.trumpCard = Card::FromIndex(0)};
    Require(auction.Accepts(AcceptedBid(bid, auction)));
}

void Check(const PlayAction& action) {
    const DealPlay play = FirstTrick();
    const PlayAction accepted = AcceptedPlay(action, play);
    Require(play.AllowedCards().Contains(accepted.Card) && !accepted.Baloot);
    Require(accepted.Projects.size() <= play.AvailableProjects().size());
}

void Check(GameState state) {
    if (const auto seating = Seating::FromNewGame(state, "b")) {
        Require(seating->SeatOf("b") == PlayerPosition::SOUTH && seating->bots.size() < kSeatCount);
    }
    // Later deals owe nothing to the message, so the game is made to end with this one.
    state.SouthNorthFinalScore = state.EastWestFinalScore = kWinningScore;
    sim::ResumeRandomGame(1, state, PlayerPosition::EAST);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<ServerData> message = GetFromByte(MessageFrom({data, size}));
    if (!message) return 0;
    Require(GetFromByte(ConvertToByte(*message)) == message);
    std::visit([](const auto& value) { Check(value); }, message->value);
    return 0;
}
