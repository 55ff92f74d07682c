/*
 * Answers for a seat by pausing for a random moment and then handing the choice to the bot
 * strategy. A bid is judged on this seat's own hand, while a card is chosen with the hands of all
 * the seats in view, except in the tutorial, where it is picked at random. Questions about
 * projects are answered at once with everything allowed.
 */
#include "core/seats/ai_player_manager.h"

#include "core/flow/game_manager.h"
#include "core/flow/table_bridge.h"
#include "core/foundations/constants.h"
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"
#include "core/seats/bot_strategy.h"

namespace baloot {
namespace {

constexpr float kShareOfTurnToThink = 1.0F / 3;
constexpr float kPauseBeforeForcedCard = 1;

}  // namespace

AIPlayerManager::AIPlayerManager(std::string id, std::string name, std::string level,
                                 std::string url, bool isBot, bool alwaysPass)
    : IPlayerManager(std::move(id), std::move(name), std::move(level), std::move(url), isBot),
      AlwaysPass(alwaysPass) {}

engine::Task<BidType> AIPlayerManager::AskForBidCR(Contract currentContract, BidList allowedBids,
                                                   Card trumpCard, bool /*firstRound*/) {
    co_await Think();
    if (AlwaysPass) co_return BidType::PASS;

    engine::Random& random = RandomProvider::Instance(Game().GetRuntime());
    if (!trumpCard.IsValid()) co_return BlindBid(allowedBids, random);
    const PlayerPosition bidder = currentContract.OriginalBidder;
    // The bidder itself falls through to PlaceBid, and so does a seat that is asked before anyone
    // has bid.
    if (bidder != PlayerPosition::NONE && bidder != Position()) {
        co_return PassIfAllowed(allowedBids, random);
    }
    co_return PlaceBid(hand, allowedBids, trumpCard, random);
}

engine::Task<ProjectList> AIPlayerManager::AskForProjects(ProjectList allowed) {
    co_return allowed;
}

engine::Task<PlayAction> AIPlayerManager::PlayCard(Contract contract, CardsCollection allowedCards,
                                                   Trick currentTrick) {
    co_await Think();
    if (allowedCards.Count() == 1) co_await engine::Seconds(kPauseBeforeForcedCard);
    // The strategy reads the contract from the trick, both to find the winner and to rank cards,
    // so the trick must carry the one asked about.
    currentTrick.Contract = contract;
    co_return Play(ChooseCard(allowedCards, currentTrick));
}

engine::Routine AIPlayerManager::Think() const {
    if (IsTimeMachineActive) co_return;
    // With a limit of 15 seconds, the pause is anywhere from 0 to 5.
    const float longest = Game().Shared<Constants>().localWaitTimeLimit * kShareOfTurnToThink;
    const float pause = Game().GetRuntime().GetRandom().Between(0, longest);
    co_await engine::Seconds(pause);
}

// Training bots play at random, to give a beginner a chance.
Card AIPlayerManager::ChooseCard(const CardsCollection& allowedCards, const Trick& trick) const {
    if (Game().Use<TableBridge>().GetGameMode() == GameMode::TUTORIAL) {
        return RandomElement(allowedCards, RandomProvider::Instance(Game().GetRuntime()));
    }
    PerSeat<Hand> hands;
    // The strategy looks hands up by seat.
    for (const PlayerPosition seat : kSeats) hands[seat] = Game()[seat].GetHand();
    return SafeWinnerOrLowest(allowedCards, trick, hands);
}

}  // namespace baloot
