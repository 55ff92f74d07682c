#pragma once

#include <optional>

#include "screens/common/entrance.h"
#include "screens/common/page.h"
#include "screens/lobby/lucky/lucky_slots.h"
#include "screens/lobby/reward_gate.h"

namespace baloot {

// Each gift card from a friend reveals one of three cards. The three pay a prize through the chest,
// once in a reward interval.
class LuckyCardScreen final : public Page {
public:
    explicit LuckyCardScreen(engine::SceneObject& object) : Page(object, Screens::CARDS) {}

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;
    void OnFixedStep() override;
    bool IsResting() const override { return !IsShown(); }

    void CreateRevealButton(const ui::Widget& base);
    void CreateGiftBox(const ui::Widget& base);
    void CreateSendButton(const ui::Widget& base);

    void GetNewRandomCards();
    void GenerateGiftCard();
    void RewardPlayer();
    void ServerTime(engine::TimePoint now);
    // The gift box takes the place of the reveal button while the hand is complete.
    void ShowNextStep();
    void ShowGiftCards();

    LuckyHand hand;
    RewardGate gate;
    std::optional<LuckySlots> slots;
    ui::Widget luckyCard;
    ui::Widget luckyInfoTxt;
    ui::Widget giftBaseGO;
    ui::Widget giftBoxGO;
    Entrance giftEntrance{*this};
    // Who sent the next gift card, or how long the next prize is away.
    ui::Widget senderTxt;
    ui::Widget sendGiftCardsTxt;
};

}  // namespace baloot
