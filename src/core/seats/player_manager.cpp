/*
 * Turns each question to the user's seat into a prompt on the table and waits for the answer. Bids
 * are asked for again until one is allowed, named project types are matched against the projects
 * on offer, and a chosen card leaves the hand through Play. A new deal and each batch of cards
 * also refresh the shown score and sort the hand.
 */
#include "core/seats/player_manager.h"

#include <algorithm>

#include "core/flow/experience_ledger.h"
#include "core/flow/game_manager.h"
#include "core/flow/table_bridge.h"
#include "core/foundations/coroutine_host.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeBidPrompt = 1;

// The projects matched to the user's selection, and how the selection fell short. At most one of
// the flags is set.
struct Declaration {
    ProjectList declared;
    bool invalid = false;
    bool under = false;
    bool ignored = false;
};

// The user names only the types. Naming one that the hand lacks is invalid, and naming another
// after it forfeits the rest too; naming more than there are does no harm.
Declaration MatchSelection(const std::vector<ProjectType>& selection, ProjectList remaining) {
    Declaration match;
    for (const ProjectType type : selection) {
        // With projects of types A and B on offer, naming A and then C still declares A, though
        // the match is invalid; one more name after C returns an empty declaration.
        if (match.invalid) return {.invalid = true};
        const auto found = std::ranges::find(remaining, type, &Project::ProjectType);
        if (found != remaining.end()) {
            match.declared.push_back(*found);
            remaining.erase(found);
        } else {
            match.invalid = !remaining.empty();
        }
    }
    match.ignored = selection.empty();
    match.under = !match.invalid && !match.ignored && match.declared.size() < remaining.size();
    return match;
}

template <typename T>
engine::TaskHandle<T> Prompt(GameManager& game, engine::Task<T> prompt) {
    return CoroutineHost::Instance(game.GetRuntime()).Run(std::move(prompt));
}

}  // namespace

void PlayerManager::StartNewDeal(const DealInfo& dealInfo) {
    // The base clears the hand before Draw sorts it. Draw also needs the game, so StartNewGame
    // must have run.
    IPlayerManager::StartNewDeal(dealInfo);
    Draw();
}

void PlayerManager::AddCards(const CardsCollection& cards) {
    IPlayerManager::AddCards(cards);
    Draw();
}

engine::Task<BidType> PlayerManager::AskForBidCR(Contract currentContract, BidList allowedBids,
                                                 Card /*trumpCard*/, bool firstRound) {
    auto& table = Game().Use<TableBridge>();
    while (true) {
        Draw();
        if (!IsTimeMachineActive) co_await engine::Seconds(kPauseBeforeBidPrompt);
        const auto prompt =
            Prompt(Game(), table.AskForBid(currentContract, allowedBids, firstRound));
        const BidType bid = co_await prompt;
        // Any other answer goes round again, with a fresh pause and a new prompt.
        if (Offers(allowedBids, bid)) co_return bid;
    }
}

// The prompt opens even for a hand without projects, so that the pause gives nothing away.
engine::Task<ProjectList> PlayerManager::AskForProjects(ProjectList allowed) {
    const auto prompt = Prompt(Game(), Game().Use<TableBridge>().AskForProjects());
    const std::vector<ProjectType> selection = co_await prompt;
    // With nothing to declare, the answer is dropped and the experience ledger is not told.
    if (allowed.empty()) co_return allowed;

    const Declaration match = MatchSelection(selection, allowed);
    Game().Use<ExperienceLedger>().ProjectsXPPoints(match.invalid, match.under, match.ignored);
    co_return match.declared;
}

engine::Task<PlayAction> PlayerManager::PlayCard(Contract /*contract*/,
                                                 CardsCollection allowedCards,
                                                 Trick /*currentTrick*/) {
    const auto prompt = Prompt(Game(), Game().Use<TableBridge>().PlayCard(allowedCards));
    const Card card = co_await prompt;
    // The hand stays as it was until the prompt has answered.
    co_return Play(card);
}

void PlayerManager::Draw() {
    Game().Use<TableBridge>().UpdateFinalScore(Game().SouthNorthScore(), Game().EastWestScore());
    // Sorted by the same contract type whatever is being played, so settling the contract does not
    // change the order of the cards.
    hand.Sort(ContractType::ALLTRUMP);
}

}  // namespace baloot
