#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/seats/i_player_manager.h"
#include "shell/screen.h"

namespace baloot {

struct TableView;

// The card table. It only shows what the shell's table bridge tells it and asks for the user's
// card; the parts that it is made of are in view/. Unless said otherwise, an operation does nothing
// while the table is not shown, and a position that is no seat shows nothing.
class GamePlayScreen final : public Screen {
public:
    explicit GamePlayScreen(engine::SceneObject& object);
    ~GamePlayScreen() override;

    // Carries a table chat message to be sent. The sender's own bubble shows when it comes back.
    engine::Event<const std::string&> onMsgSendListener;

    // Seats, badges and scores.

    // Works on a hidden table too.
    void SetPlayerData(const Seats& players);
    void SetDealer(PlayerPosition playerPosition);
    void ShowContract(PlayerPosition playerPosition, const Contract& contract);
    void ClearContract();
    // A suit alone brings the bidder's panel out only with `syncState`.
    void ShowBiddingInfo(const IPlayerManager& currentPlayer, BidType bidType, bool syncState);
    void UpdateFinalScore(int northSouthScore, int eastWestScore);
    void UpdateCurrentScore(int northSouthScore, int eastWestScore);
    // Lifts the user's seat clear of the projects prompt, or puts it back.
    void ChoosingProjects(bool choosing);

    // Cards.

    void ActivatePublicCard();
    // Turns up SkinManager::PUBLIC_CARD on the deck.
    void RevealedCard();
    engine::Routine DealCards(PlayerPosition playerPosition, CardsCollection cards, bool animation);
    // The user's choice, or a random allowed card when the time runs out. A hidden table gives
    // none.
    engine::Task<std::optional<Card>> PlayCard(CardsCollection allowedCards);
    // Throws the card from the seat's hand into the trick.
    void RemoveCard(PlayerPosition playerPosition, Card card);
    void TrickOver(PlayerPosition trickWinner);

    // What a seat shows for a few seconds.

    void Announcements(PlayerPosition playerPosition, const std::string& msg);
    // The index must be one of SkinManager::EMOJI_ICONS.
    void Emoticons(PlayerPosition playerPosition, std::size_t index);
    void ShowProjects(PlayerPosition playerPosition, const ProjectList& combinations);

    // The turn timer.

    void StartTimer(PlayerPosition playerPosition, float time);
    void ResetTimer();
    // Whether some seat's bar drains, or that seat's.
    bool TimerRuns() const;
    bool TimerRuns(PlayerPosition playerPosition) const;

    // Clearing. These three work on a hidden table too.

    // Sends every card back into the deck. Cards that are dealt meanwhile stay.
    engine::Routine ClearHandUI(bool animation);
    void DealOver();
    // Leaves nothing of the game: no card, name, bubble or running animation.
    void AbandonGame();

    // Asks whether to leave the game.
    void BackButtonConfirm() override;

private:
    void Build() override;
    void OnOpened() override;
    void Subscribe() override;
    void ScreenInAnimation(bool animation) override;
    void ScreenOutAnimation(bool animation) override;

    bool Shows(PlayerPosition playerPosition) const;
    void GoToHome(const engine::ObjectRef& source);
    void ClearCards(bool animation);
    void ClearDeal(bool animation);

    // Null until the first opening.
    std::unique_ptr<TableView> view;
    // The hands are ordered by the last contract shown, also while the next one is being bid.
    ContractType contractType = ContractType::NONE;
};

}  // namespace baloot
