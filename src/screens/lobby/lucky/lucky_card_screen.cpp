/*
 * Runs a game in which the player reveals a hand of cards, paying for each reveal with a gift card
 * from a friend, and trades the complete hand for a prize. The hand is stored after each reveal
 * and read back when the screen is built. A gate, judged by the server's time, sets a wait between
 * prizes. ShowNextStep switches between the reveal button and the gift box, while ShowGiftCards
 * refreshes the badge, the button and the line of text from the backend's list and the gate.
 */
#include "screens/lobby/lucky/lucky_card_screen.h"

#include "core/foundations/random_provider.h"
#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;

// The list is taken by value, so the erasing works on a copy and leaves the backend's list whole.
SocialRequests GiftCardsAmong(SocialRequests requests) {
    std::erase_if(requests, [](const platform::Document& request) {
        return Utilities::GetInnerValue(request, {"data"}) != kGiftCardData;
    });
    return requests;
}

}  // namespace

void LuckyCardScreen::Subscribe() {
    // The backend's own list is read, since home takes a friend's further cards off it first.
    Listen(Backend().onMySocialRequestsListener, [this](const auto&) { ShowGiftCards(); });
    Listen(Backend().onServerTimeListener, &LuckyCardScreen::ServerTime);
}

void LuckyCardScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::LuckyCards], "LuckyCardScreen");
    const ui::Widget base = Gui().CreateImage(Skin().IAP_TAB_BASE, "Base", Root(),
                                              {MiddleCenter, {W(90), H(85)}, {0, -H(5)}});
    const ui::Widget info = Gui().CreateButton(Skin().INFO_ICON, "INFO_ICON", Root(),
                                               {TopRight, {W(6), W(6)}, {-W(10), -W(10)}});
    OnClick(info, [this] { Shell().GetPrizesScreen(); });
    CreateBackButton(*this);
    Localize(CreateRibbon(*this, base, {TopCenter, Skin().popUpRibbon.Size(), {0, -W(5)}}, "title"),
             UiText::LuckyCardTitle);

    slots.emplace(*this, base);
    CreateRevealButton(base);
    CreateGiftBox(base);
    senderTxt = Gui().CreateText("Sender info", base, {BottomCenter, {W(80), W(5)}, {0, W(20)}},
                                 FontSize(2));
    CreateSendButton(base);
    // Comes last because it fills the slots and switches the reveal button, the rays and the gift
    // box, which must exist by then.
    GetNewRandomCards();
}

void LuckyCardScreen::CreateRevealButton(const ui::Widget& base) {
    luckyCard =
        CreateIconButton(*this, "LuckyCard", base, Skin().goldBtnBaseWbdr,
                         {MiddleCenter, {W(19), W(19)}, {0, -W(25)}}, Skin().luckyCardIcon, W(10));
    OnClick(luckyCard, [this] { GenerateGiftCard(); });
    const ui::Widget badge = Gui().CreateImage(Skin().notificationBase, "notifBase", luckyCard,
                                               {TopRight, {W(6), W(6)}, {-W(1), -W(1)}});
    luckyInfoTxt = Gui().CreateText("giftCards", badge, {.size = {W(4), W(4)}}, FontSize(2));
}

void LuckyCardScreen::CreateGiftBox(const ui::Widget& base) {
    // The same spot as the reveal button. ShowNextStep sees to it that only one of the two is
    // active.
    const ui::Vec2 place{0, -W(25)};
    giftBaseGO = Gui().CreateImage(Skin().starBurst, "giftBase", base,
                                   {MiddleCenter, {W(36), W(36)}, place});
    giftBoxGO = Gui().CreateButton(Skin().giftBoxClosed, "GiftBox", base,
                                   {MiddleCenter, {W(20), W(16)}, place});
    // This entrance is played by ShowNextStep when the hand is complete, not when the screen comes
    // in.
    giftEntrance.AddGrowth(giftBoxGO, 0, kLateEntry);
    OnClick(giftBoxGO, [this] { RewardPlayer(); });
}

void LuckyCardScreen::CreateSendButton(const ui::Widget& base) {
    const ui::Widget button = CreateSocialButton(*this, "sendGiftCards", base, W(10));
    sendGiftCardsTxt = button.Child(0);
    OnClick(button, [this] { Backend().SendAppRequest(kGiftCardData, kGiftCardTitle); });
}

// The badge counts down to 0 in front of the player, but does not open on it.
void LuckyCardScreen::OnOpened() {
    luckyInfoTxt.Parent().SetActive(false);
    // Shows what is known already. The requests and the time asked for next bring a further
    // refresh through the listeners.
    ShowGiftCards();
    Backend().RecievedSocialRequests();
    Backend().GetCurrentTime();
}

// The wait counts down here only while the screen is shown. OnOpened asks for the server's time,
// by which the gate is judged anew after an absence.
void LuckyCardScreen::OnFixedStep() {
    if (!IsShown()) return;
    if (giftBaseGO.IsActive()) TurnStarBurst(giftBaseGO);
    if (!gate.CountDown(engine::Runtime::kFixedStep)) return;
    senderTxt.SetText(gate.CountdownText());
    // The local countdown does not have the last word: when it ends, the server's time is fetched
    // and ServerTime judges the gate again.
    if (!gate.IsWaiting()) Backend().GetCurrentTime();
}

// Starts from the stored cards, so a partly revealed hand is taken up again. For a new hand the
// record has to be cleared first, as RewardPlayer does.
void LuckyCardScreen::GetNewRandomCards() {
    hand = LuckyHand(Record().GetLuckyCards(), RandomProvider::Instance(GetRuntime()));
    slots->Show(hand);
    ShowNextStep();
}

// The reveal and the gift card that pays for it are stored in the same frame, and so together.
void LuckyCardScreen::GenerateGiftCard() {
    const SocialRequests gifts = GiftCardsAmong(Backend().socialRequestsList);
    if (gifts.empty()) return;
    // One tap spends one gift card, the first in the list, which is also the one whose sender
    // ShowGiftCards names.
    Backend().DeleteAppRequest({gifts.front()});
    // Reveal changes the hand, so it has to come before Revealed is stored. The other way round,
    // the record would lack the card just shown.
    slots->FlyIn(hand.Reveal(), luckyCard);
    Record().SetLuckyCards(hand.Revealed());
    ShowGiftCards();
    ShowNextStep();
}

void LuckyCardScreen::RewardPlayer() {
    if (!gate.IsOpen()) return;
    // The prize is worked out before GetNewRandomCards replaces the hand it depends on.
    const int prize = GetReward(CombinationType(hand.Cards()));
    gate.Take(Record().GetRewardInterval());
    Record().SetDailyCardsUnlockTime(Backend().Time);
    // Must come before GetNewRandomCards, which would otherwise read the old, complete hand back
    // from the record.
    Record().SetLuckyCards(std::nullopt);
    GetNewRandomCards();
    // Needed after Take, because the reveal button and the line of text depend on the gate.
    ShowGiftCards();
    Shell().GetDailyBonusScreen(prize);
}

// The gate is judged first, since ShowGiftCards reads its new state.
void LuckyCardScreen::ServerTime(engine::TimePoint now) {
    gate.Judge(now, Record().GetDailyCardsUnlockTime(), Record().GetRewardInterval());
    ShowGiftCards();
}

void LuckyCardScreen::ShowNextStep() {
    luckyCard.SetActive(!hand.IsComplete());
    giftBaseGO.SetActive(hand.IsComplete());
    giftBoxGO.SetActive(hand.IsComplete());
    if (hand.IsComplete()) giftEntrance.Play();
}

// The listeners can call this before Build has made the widgets, hence the test for the root.
void LuckyCardScreen::ShowGiftCards() {
    if (!Root()) return;
    const bool isGuest = Record().IsLoggedInAsGuest();
    sendGiftCardsTxt.SetText(Skin().Text(isGuest ? UiText::Login : UiText::SendCards));

    const SocialRequests gifts = GiftCardsAmong(Backend().socialRequestsList);
    // A reveal needs both a gift card and a gate that is not waiting. With two cards during a
    // wait, the badge shows 2, the button is disabled and the line shows the countdown.
    luckyCard.SetInteractable(!gifts.empty() && !gate.IsWaiting());
    luckyInfoTxt.SetText(std::to_string(gifts.size()));
    // The badge is only ever switched on here. When the last card is spent it goes from 1 to 0 and
    // stays visible until OnOpened hides it.
    if (!gifts.empty()) luckyInfoTxt.Parent().SetActive(true);

    // The wait takes precedence over the sender's name, which appears only when a gift card can be
    // used.
    if (gate.IsWaiting()) {
        senderTxt.SetText(gate.CountdownText());
    } else if (gifts.empty()) {
        senderTxt.SetText("");
    } else {
        const std::string sender = Utilities::GetInnerValue(gifts.front(), {"from", "name"});
        senderTxt.SetText(Skin().Text(UiText::SentLuckyCard, sender));
    }
}

}  // namespace baloot
