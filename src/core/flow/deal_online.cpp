#include <algorithm>

#include "core/flow/deal_manager.h"
#include "core/flow/received_moves.h"
#include "core/flow/table_bridge.h"
#include "core/foundations/constants.h"
#include "core/foundations/settings.h"
#include "core/seats/i_player_manager.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeDeck = 1;
// A person who has only just dropped gets this long to come back before somebody moves instead.
constexpr float kGracePeriod = 5;
constexpr float kOfferInterval = 2;
constexpr float kWaitingSlice = 10;
// The longest turn has a projects prompt and a card prompt.
constexpr float kPromptsInATurn = 2;

}  // namespace

bool DealManager::IsOnline() const {
    return Table().GetGameMode() != GameMode::TUTORIAL;
}

engine::Task<CardsCollection> DealManager::OnlineDeck() {
    const TableMove move = co_await OnlineTurn(PlayerPosition::NONE, DecideDeck());
    co_return AcceptedDeck(move, Link().SharedSeed());
}

engine::Task<BidType> DealManager::OnlineBid(Auction auction) {
    const TableMove move = co_await OnlineTurn(auction.currentPlayer, DecideBid(auction));
    co_return AcceptedBid(move, auction);
}

engine::Task<PlayAction> DealManager::OnlineCardPlay() {
    const TableMove move = co_await OnlineTurn(play.CurrentPlayer(), DecideCardPlay());
    const PlayAction action = AcceptedPlay(move, play);
    if (play.trickNumber == kDeclaringTrick) DeclareProjects(action.Projects);
    co_return action;
}

// Whoever is responsible decides once, and offers that move until the room has one. Responsibility
// can change at any moment; only the move that comes back from the room is played.
engine::Task<TableMove> DealManager::OnlineTurn(PlayerPosition seat,
                                                engine::Task<TableMove> decision) {
    const engine::Runtime& runtime = GetRuntime();
    const double start = runtime.Time();
    std::optional<TableMove> decided;
    double nextOffer = start;
    double nextReload = start + kWaitingSlice + LongestSilence();

    while (true) {
        if (std::optional<TableMove> move = Link().TakeMove(seat)) co_return *move;

        if (replay == Replay::CatchingUp) {
            replay = Replay::CaughtUp;
        } else if (replay != Replay::CaughtUp && DecidesFor(seat, runtime.Time() - start)) {
            if (!decided) decided = co_await decision;
            if (runtime.Time() >= nextOffer) {
                Link().SendMove(seat, *decided);
                nextOffer = runtime.Time() + kOfferInterval;
            }
        } else if (runtime.Time() >= nextReload) {
            Link().ReloadPlayerInGame(seat);
            nextReload = runtime.Time() + kWaitingSlice;
        }
        co_await engine::NextFrame();
    }
}

bool DealManager::DecidesFor(PlayerPosition seat, double waited) const {
    if (seat == PlayerPosition::SOUTH) return true;
    if (!Link().DoesNeedHelp(seat)) return false;
    return seat == PlayerPosition::NONE || Seat(seat).IsBot() || waited >= kGracePeriod;
}

// Never less than a person may lawfully take.
float DealManager::LongestSilence() const {
    return std::max(Shared<Settings>().reloadPlayerTime,
                    kPromptsInATurn * Shared<Constants>().localWaitTimeLimit);
}

engine::Task<TableMove> DealManager::DecideDeck() {
    co_await Pause(kPauseBeforeDeck);
    co_return ShuffledDeck();
}

engine::Task<TableMove> DealManager::DecideBid(Auction auction) {
    const BidType bid = co_await AskForBid(auction);
    co_return bid;
}

engine::Task<TableMove> DealManager::DecideCardPlay() {
    ProjectList projects;
    if (play.trickNumber == kDeclaringTrick) {
        projects = co_await AskForProjects();
        const PlayerPosition seat = play.CurrentPlayer();
        if (seat == PlayerPosition::SOUTH) Table().StartTimer(seat, false);
    }
    PlayAction action = co_await PlayCard();
    action.Projects = projects;
    co_return action;
}

}  // namespace baloot
