/*
 * Asks the local user for bids, projects and cards, and runs the turn timer. The shared switch is
 * updateUI: while it is off, the prompts answer at once without a screen, with a random allowed
 * choice or no projects, and the timer calls do nothing. A prompt that was shown calls
 * RemindIdleUser before its answer goes back to the awaiting caller.
 */
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"
#include "screens/table/bid_selection_screen.h"
#include "screens/table/game_play_screen.h"
#include "screens/table/projects_screen.h"
#include "shell/ui_manager.h"

namespace baloot {

engine::Task<BidType> UIManager::AskForBid(Contract currentContract, BidList allowedBids,
                                           bool firstRound) {
    if (!updateUI) co_return RandomElement(allowedBids, RandomProvider::Instance(GetRuntime()));
    GetBidSelectionScreen();
    auto& prompt = Sibling<BidSelectionScreen>();
    const BidType bid = co_await prompt.SelectBid(currentContract, allowedBids, firstRound);
    RemindIdleUser();
    co_return bid;
}

engine::Task<std::vector<ProjectType>> UIManager::AskForProjects() {
    std::vector<ProjectType> projects;
    if (!updateUI) co_return projects;
    // The two ChoosingProjects calls bracket the wait, so the table knows for exactly how long the
    // choice is open.
    Table().ChoosingProjects(true);
    GetProjectsScreen();
    projects = co_await Sibling<ProjectsScreen>().SelectProjects();
    Table().ChoosingProjects(false);
    RemindIdleUser();
    co_return projects;
}

engine::Task<Card> UIManager::PlayCard(CardsCollection allowedCards) {
    if (updateUI) {
        // An empty result means that the table returned without a chosen card. The turn must still
        // yield one, so control falls through to the random pick used when updateUI is off.
        const std::optional<Card> chosen = co_await Table().PlayCard(allowedCards);
        RemindIdleUser();
        if (chosen) co_return *chosen;
    }
    co_return RandomElement(allowedCards, RandomProvider::Instance(GetRuntime()));
}

// The notice is the only way back into the game, and it can be closed without its OK.
void UIManager::RemindIdleUser() {
    // The status does not change here; it is set again for the sake of the notice that comes with
    // it.
    if (playerStatus == PlayerStatus::IDLE) SetPlayerStatus(PlayerStatus::IDLE);
}

// South and north share the local limit, the other two seats the server limit, and doubleTime does
// not apply to the user. If the local limit were 10 seconds, doubleTime would give north 20 and
// leave south at 10.
void UIManager::StartTimer(PlayerPosition playerPosition, bool doubleTime) {
    if (!updateUI) return;
    const Constants& limits = Shared<Constants>();
    const bool isUser = playerPosition == PlayerPosition::SOUTH;
    const bool ourTeam = isUser || playerPosition == PlayerPosition::NORTH;
    const float seconds = ourTeam ? limits.localWaitTimeLimit : limits.serverWaitTimeLimit;
    ResetTimer();
    Table().StartTimer(playerPosition, doubleTime && !isUser ? 2 * seconds : seconds);
}

void UIManager::ResetTimer() {
    if (updateUI) Table().ResetTimer();
}

void UIManager::SetUpdateUI(bool state) {
    // This has to come before the assignment: ResetTimer does nothing once updateUI is false, so a
    // running timer would be left on the table.
    ResetTimer();
    updateUI = state;
}

}  // namespace baloot
