#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/foundations/lists.h"
#include "core/rules/scoring.h"
#include "headless/random_game.h"
#include "services/saved_game/save_load_manager.h"

namespace {

using namespace baloot;

DealPlay RandomDeal(engine::Random& random) {
    CardsCollection deck = CardsCollection::FullDeckOfCards();
    Shuffle(deck, random);

    const auto type = static_cast<ContractType>(random.Next(
        static_cast<int>(ContractType::CLUBS), static_cast<int>(ContractType::ASHKAL) + 1));
    const Contract contract = Contract::BidBy(RandomElement(kSeats, random), type);
    DealPlay play{.trick = Trick(contract, RandomElement(kSeats, random))};
    int dealt = 0;
    for (const Card card : deck) play.playerCards[SeatAt(dealt++)].Add(card);
    return play;
}

// Whole deals: the shuffle, legal cards, baloot, trick winners and the score. Items are cards.
void RulesPlayout(benchmark::State& state) {
    engine::Random random(1);
    for ([[maybe_unused]] const auto iteration : state) {
        DealPlay play = RandomDeal(random);
        PlayAction action{.AnnounceBeloteIfAvailable = true};
        while (!play.IsOver()) {
            action.Card = RandomElement(play.AllowedCards(), random);
            play.Play(action);
            if (play.TurnsLeft() == 0) play.FinishTrick();
        }
        benchmark::DoNotOptimize(PrepareDealResult(play.trick.Contract, play.tally));
    }
    state.SetItemsProcessed(state.iterations() * kDeckSize);
}
BENCHMARK(RulesPlayout);

// The largest snapshot of a game.
GameState LargestSnapshot() {
    return std::ranges::max(sim::PlayRandomGame(1).snapshots, {}, [](const GameState& snapshot) {
        return SaveLoadManager::Encode(snapshot).size();
    });
}

// Encoding only: the disk is not part of it.
void SaveSnapshot(benchmark::State& state) {
    const GameState snapshot = LargestSnapshot();
    for ([[maybe_unused]] const auto iteration : state) {
        benchmark::DoNotOptimize(SaveLoadManager::Encode(snapshot));
    }
    state.counters["bytes"] = static_cast<double>(SaveLoadManager::Encode(snapshot).size());
}
BENCHMARK(SaveSnapshot)->Unit(benchmark::kMicrosecond);

void LoadSnapshot(benchmark::State& state) {
    const engine::Bytes bytes = SaveLoadManager::Encode(LargestSnapshot());
    for ([[maybe_unused]] const auto iteration : state) {
        benchmark::DoNotOptimize(SaveLoadManager::Decode(bytes));
    }
}
BENCHMARK(LoadSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
