#include "screens/table/view/card_choice.h"

#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"
#include "screens/table/prompt.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

// For lifting a card, or for that and lowering the one lifted before.
constexpr float kPullSeconds = 0.1F;

}  // namespace

engine::Task<Card> CardChoice::Choose(CardsCollection allowedCards) {
    if (hand.Count() == 1) {
        hand.Settle(allowedCards.front());
        co_return allowedCards.front();
    }
    hand.Offer(allowedCards);
    selected.reset();
    cardSelected = false;
    if (screen.Shell().playerStatus == PlayerStatus::ACTIVE) {
        co_await CoroutineInterrupter(screen, cardSelected);
    }

    // A lift that ended after the turn would make its card tappable again.
    routines.StopAll();
    if (cardSelected) ignoredMoves = 0;
    const Card answer = cardSelected ? selected->card : PlayForUser(allowedCards);
    hand.Settle(answer);
    co_return answer;
}

Card CardChoice::PlayForUser(const CardsCollection& allowedCards) {
    if (ignoredMoves > 0) screen.Shell().SetPlayerStatus(PlayerStatus::IDLE);
    ++ignoredMoves;
    return RandomElement(allowedCards, RandomProvider::Instance(screen.GetRuntime()));
}

void CardChoice::OnTap(const ui::Widget& go) {
    const HandFan::HeldCard* tapped = hand.Find(go);
    if (tapped == nullptr || cardSelected) return;
    go.SetClickEnabled(false);
    if (selected && selected->go == go) {
        cardSelected = true;
    } else {
        routines.Run(PullOutSelectedCard(*tapped, std::exchange(selected, *tapped)));
    }
}

// Both cards go to fixed places, so quick taps cannot push a card out of the fan step by step.
engine::Routine CardChoice::PullOutSelectedCard(HandFan::HeldCard tapped,
                                                std::optional<HandFan::HeldCard> previous) {
    const float seconds = previous ? kPullSeconds / 2 : kPullSeconds;
    const Tween lift{.toPosition = tapped.rest + ui::Vec2{0, W(5)}, .duration = seconds};
    co_await AnimationManager::TransformAnimation(tapped.go, lift);
    if (previous && previous->go != selected->go) {
        const Tween lower{.toPosition = previous->rest, .duration = seconds};
        co_await AnimationManager::TransformAnimation(previous->go, lower);
    }
    tapped.go.SetClickEnabled(true);
}

void CardChoice::Reset() {
    routines.StopAll();
    selected.reset();
    cardSelected = false;
    ignoredMoves = 0;
}

}  // namespace baloot
