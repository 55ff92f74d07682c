/*
 * Makes players whose choices are drawn from dice seeded afresh for each question. The seed is
 * mixed with the deal number, the seat and facts about the question, so these choices do not
 * depend on how many draws came before. A game resumed midway can therefore repeat the choices of
 * the full one when it asks the same questions.
 */
#include "headless/random_seat.h"

#include <initializer_list>

#include "core/flow/game_manager.h"
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"

namespace sim {
namespace {

using namespace baloot;

constexpr float kChanceToPass = 0.7F;
constexpr float kChanceToDeclare = 0.9F;
constexpr float kChanceToAnnounceBaloot = 0.9F;

// Each fact is added to a draw from the seed so far, so the order of the facts counts. With no
// facts the seed is used as it is.
engine::Random Mixed(std::uint64_t seed, std::initializer_list<int> facts) {
    for (const int fact : facts) {
        seed = engine::Random(seed).Bits() + static_cast<std::uint64_t>(fact);
    }
    return engine::Random(seed);
}

class RandomSeat final : public IPlayerManager {
public:
    explicit RandomSeat(std::uint64_t seed)
        : IPlayerManager("random", "Random", "1", "", true), seed(seed) {}

    void StartNewDeal(const DealInfo& dealInfo) override {
        IPlayerManager::StartNewDeal(dealInfo);
        // The runtime's shared dice depend on the seed and the deal only, so each seat sets the
        // same value.
        RandomProvider::Instance(Game().GetRuntime()) = Mixed(seed, {Game().DealNumber()});
    }

    engine::Task<BidType> AskForBidCR(Contract contract, BidList allowedBids, Card /*trumpCard*/,
                                      bool firstRound) override {
        engine::Random random = DiceFor({static_cast<int>(contract.Type), contract.PlayerPriority,
                                         contract.IsDoubled, contract.IsFour, firstRound});
        if (Offers(allowedBids, BidType::PASS) && random.Chance(kChanceToPass)) {
            co_return BidType::PASS;
        }
        // Passing was just declined or was not on offer, so the choice is among the other bids.
        std::erase(allowedBids, BidType::PASS);
        co_return RandomElement(allowedBids, random);
    }

    engine::Task<ProjectList> AskForProjects(ProjectList allowed) override {
        engine::Random random = DiceFor({});
        std::erase_if(allowed, [&](const Project&) { return !random.Chance(kChanceToDeclare); });
        co_return allowed;
    }

    engine::Task<PlayAction> PlayCard(Contract /*contract*/, CardsCollection allowedCards,
                                      Trick trick) override {
        engine::Random random =
            DiceFor({allowedCards.Count(), allowedCards.front().Index(), trick.Count()});
        PlayAction action = Play(RandomElement(allowedCards, random));
        action.AnnounceBeloteIfAvailable = random.Chance(kChanceToAnnounceBaloot);
        co_return action;
    }

private:
    // The priority names the seat in the same way on every device.
    engine::Random DiceFor(std::initializer_list<int> situation) const {
        return Mixed(Mixed(seed, {Game().DealNumber(), Game().PlayerPriority(*this)}).Bits(),
                     situation);
    }

    std::uint64_t seed;
};

}  // namespace

Seats RandomSeats(std::uint64_t seed) {
    Seats seats;
    // One seed serves all the seats; the priority that DiceFor mixes in keeps their choices apart.
    for (auto& seat : seats) seat = std::make_shared<RandomSeat>(seed);
    return seats;
}

}  // namespace sim
