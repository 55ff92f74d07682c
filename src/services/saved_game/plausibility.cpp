/*
 * Judges whether a decoded game state, move or deck could have come out of a game, and throws
 * platform::FormatError at the first rule that is broken. The check of a state starts with bounds
 * on its plain numbers, goes on to the contract, the deal result and the projects, and ends with
 * the rules that depend on the phase. That order matters, because the card counting at the end
 * computes with numbers and seats that the earlier steps have bounded. The functions only read
 * their argument and keep nothing between calls.
 */
#include "services/saved_game/plausibility.h"

#include <algorithm>

#include "core/rules/deal_play.h"
#include "platform/objects/object_value.h"

namespace baloot {
namespace {

// Far above any real score or deal number, and far below what could overflow when added up.
constexpr int kLargestCount = 100'000;
constexpr std::size_t kMostProjectsInAHand = 2;

// `what` completes the sentence in the message, as in "Impossible raise", so callers pass a bare
// noun phrase.
void Require(bool plausible, const char* what) {
    if (!plausible) throw platform::FormatError(std::string("Impossible ") + what);
}

// Both ends are allowed: a limit of 1 accepts 0 and 1 and refuses -1 and 2. For an index the
// caller therefore passes the count less one.
void RequireUpTo(int limit, std::initializer_list<int> numbers, const char* what) {
    for (const int number : numbers) Require(number >= 0 && number <= limit, what);
}

bool IsPlayable(const Contract& contract) {
    return IsSuitContract(contract.Type) || IsNoTrumpContract(contract.Type);
}

void Check(const Contract& contract) {
    // These types pass here beside the playable ones, since a state may be stored while the
    // bidding is still open. CheckPhase is stricter: in CONTRACT and PLAYING it asks for
    // IsPlayable alone.
    const bool beingBid = contract.Type == ContractType::HOKOM ||
                          contract.Type == ContractType::SHOKOM ||
                          contract.Type == ContractType::CHOOSE;
    // The flag and the type must agree: a contract that is not available has to carry NONE, and an
    // available one may not.
    Require(contract.IsAvailable ? IsPlayable(contract) || beingBid
                                 : contract.Type == ContractType::NONE,
            "contract type");
    Require(!contract.IsAvailable || contract.OriginalBidder != PlayerPosition::NONE, "bidder");

    // The four flags exclude one another, so a higher raise does not keep the lower flags. IsFour
    // alone counts 1 and needs a challenger; IsDoubled together with IsThree counts 2 and is
    // refused.
    const auto raises = std::ranges::count(
        std::array{contract.IsDoubled, contract.IsThree, contract.IsFour, contract.IsGahwa}, true);
    Require(raises == 0 || (raises == 1 && contract.BidChallenger != PlayerPosition::NONE),
            "raise");
    Require(!contract.IsLocked || IsSuitContract(contract.Type), "lock");
    RequireUpTo(kSeatCount - 1, {contract.PlayerPriority}, "priority");
}

// Looks at the cards one by one, so duplicates pass here. CheckWholeDeck is what finds them.
void Check(const CardsCollection& cards) {
    Require(std::ranges::all_of(cards, &Card::IsValid), "card");
}

// A project is exactly what its own cards make under some contract.
void Check(const ProjectList& projects, std::size_t hands) {
    // The limit is 2 projects for a single seat and 4 for a team of two hands.
    Require(projects.size() <= hands * kMostProjectsInAHand, "number of projects");
    for (const Project& project : projects) {
        Check(project.Cards);
        const Hand cards(project.Cards);
        // The project is worked out again from its cards, under SUN for a Project_400 and under
        // ASHKAL for the other types. The result must be a list of just this project, so cards
        // that make nothing, something else or more than one project are refused.
        const ContractType type = project.ProjectType == ProjectType::Project_400
                                      ? ContractType::SUN
                                      : ContractType::ASHKAL;
        Require(cards.FindAvailableProjects({.Type = type}) == ProjectList{project}, "project");
    }
}

void Check(const DealResult& result) {
    Check(result.Contract);
    RequireUpTo(
        kLargestCount,
        {result.SouthNorthPoints, result.EastWestPoints, result.SouthNorthMultiplePoints,
         result.EastWestMultiplePoints, result.SouthNorthScore, result.EastWestScore,
         result.SouthNorthRoundPoints, result.EastWestRoundPoints, result.SouthNorthFloorPoints,
         result.EastWestFloorPoints, result.SouthNorthAllHandsPoints, result.EastWestAllHandsPoints,
         result.HangingPoints, result.SouthNorthBalootPoints, result.EastWestBalootPoints,
         result.SouthNorthProjectPoints, result.EastWestProjectPoints},
        "deal result");
}

// Every card is in one place, and each hand is as long as its turn in the trick says.
void CheckTrickPlay(const GameState& state) {
    // Both are optional in a state, so their presence is settled before they are dereferenced
    // below.
    if (!state.PlayerCards || !state.CurrentTrick) {
        throw platform::FormatError("A deal in play lacks its hands or its trick");
    }
    const Trick& trick = *state.CurrentTrick;
    // The turn number counts down while the trick fills. With one card on the table it is 4 - 1 =
    // 3, and the player is one seat after the first. A full trick would give 0 and is refused.
    Require(state.CurrentTrickNumber > 0 && state.CurrentTurnNumber > 0 &&
                state.CurrentTurnNumber == kSeatCount - trick.Count() &&
                state.CurrentPlayer == SeatAfter(trick.FirstPlayer, trick.Count()),
            "turn");

    // The current trick counts as left. In trick 3 of 8 that makes 8 - 3 + 1 = 6, so 32 - 6 * 4 =
    // 8 cards must have been taken, which are the two finished tricks.
    const int tricksLeft = kTricksInADeal - state.CurrentTrickNumber + 1;
    const int taken =
        state.SouthNorthPlayersCardsTaken.Count() + state.EastWestPlayersCardsTaken.Count();
    Require(taken == kDeckSize - tricksLeft * kSeatCount, "number of cards taken");

    CardsCollection all = trick;
    all.Add(state.SouthNorthPlayersCardsTaken);
    all.Add(state.EastWestPlayersCardsTaken);
    for (const PlayerPosition seat : kSeats) {
        const Hand& hand = (*state.PlayerCards)[seat];
        // A seat that has already played to this trick holds one card less. In trick 3 with two
        // cards on the table, the seats 0 and 1 steps from the first player hold 5 and the other
        // two hold 6.
        const bool hasPlayed = StepsBetween(trick.FirstPlayer, seat) < trick.Count();
        Require(hand.Count() == (hasPlayed ? tricksLeft - 1 : tricksLeft), "size of a hand");
        all.Add(hand);
    }
    // Right counts alone would still let one card appear twice and another be absent. In the
    // example, 2 + 8 + 5 + 5 + 6 + 6 = 32 cards come together here, and they must all differ.
    CheckWholeDeck(all);
}

void CheckPhase(const GameState& state) {
    const PlayerStates phase = state.PlayerState;
    const bool needsDeck = phase == PlayerStates::BIDDING || phase == PlayerStates::CONTRACT;
    // BIDDING and CONTRACT need the whole deck. In other phases it may be empty, but a partial
    // deck is refused in all of them.
    if (needsDeck || !state.CardDeck.empty()) CheckWholeDeck(state.CardDeck);
    if (phase == PlayerStates::CONTRACT || phase == PlayerStates::PLAYING) {
        Require(IsPlayable(state.CurrentContract), "contract for a deal in play");
    }
    if (phase == PlayerStates::PLAYING) CheckTrickPlay(state);
    // Here the contract inside the result has to be playable; CurrentContract is not held to that
    // in this phase.
    if (phase == PlayerStates::RESULT) {
        Require(state.DealResult.DealPlayed && IsPlayable(state.DealResult.Contract),
                "deal result");
    }
}

void CheckNumbers(const GameState& state) {
    RequireUpTo(kLargestCount,
                {state.SouthNorthFinalScore, state.EastWestFinalScore, state.SouthNorthCurrentScore,
                 state.EastWestCurrentScore},
                "score");
    RequireUpTo(kLargestCount, {state.DealNumber}, "deal number");
    RequireUpTo(1, {state.SouthNorthBaloot, state.EastWestBaloot}, "number of baloots");
    // Zero passes for the trick and the turn, as they need not be running in all phases.
    // CheckTrickPlay asks for more than zero during play.
    RequireUpTo(kTricksInADeal, {state.CurrentTrickNumber}, "trick number");
    RequireUpTo(kSeatCount, {state.CurrentTurnNumber}, "turn");
    RequireUpTo(kPassesInADeal, {state.PassesLeft}, "number of passes");
    RequireUpTo(kSeatCount - 1, {state.FirstPlayer, state.SenderIndex}, "seat");
    Require(
        state.TimeMachineDuration >= 0 && state.TimeMachineDuration <= GameState::kLongestReplay,
        "replay time");
}

}  // namespace

void CheckPlausible(const GameState& state) {
    // Goes first because CheckTrickPlay relies on a trick number of at most kTricksInADeal; a
    // larger one would make its number of tricks left zero or negative.
    CheckNumbers(state);
    Require(state.CurrentPlayer != PlayerPosition::NONE, "seat");
    // CheckTrickPlay counts seats from the trick's first player, so that has to be a real seat by
    // then.
    Require(!state.CurrentTrick || state.CurrentTrick->FirstPlayer != PlayerPosition::NONE, "seat");
    Require(std::max(state.SeatingOrder.size(), state.BotProfiles.size()) <= kSeats.size(),
            "number of players");
    Check(state.CurrentContract);
    Check(state.DealResult);
    Check(state.SouthNorthProjects, 2);
    Check(state.EastWestProjects, 2);
    for (const PlayerPosition seat : kSeats) Check(state.ProjectsOf(seat), 1);
    CheckPhase(state);
}

// Judges the move by itself. Whether it fits the running trick or the player's hand takes a
// GameState, which is not at hand here.
void CheckPlausible(const PlayAction& action) {
    Require(action.Card.IsValid(), "card");
    Check(action.Projects, 1);
    RequireUpTo(kTricksInADeal, {action.TrickNumber}, "trick number");
    RequireUpTo(kSeatCount, {action.TurnNumber}, "turn");
}

void CheckWholeDeck(const CardsCollection& deck) {
    Require(deck.IsWholeDeck(), "deck: it is not 32 distinct cards");
}

}  // namespace baloot
