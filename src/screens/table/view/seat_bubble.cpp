/*
 * Shows a text or an emoji beside a seat's portrait, in two balloons that share one holder and one
 * tail. Both public setters fill their balloon and hand it to Open, which hides the other, places
 * the holder and starts a closing timer. A later message does not cancel that timer; Reset does.
 */
#include "screens/table/view/seat_bubble.h"

#include <algorithm>

namespace baloot {
namespace {

constexpr float kShownSeconds = 3;

}  // namespace

SeatBubble::SeatBubble(Screen& screen, const SeatLayout& layout, const SeatPanel& panel)
    : ScreenPart(screen), layout(layout) {
    const ui::Sprite& paper = skin.chatBubbleBase;
    holder = gui.CreateImage(paper, layout.name + "ChatBubbleBase", panel.Frame(), layout.bubble);
    textBubble =
        gui.CreateImage(paper, layout.name + "ChatBubble", holder, {.size = ui::kZero}, true);
    text = gui.CreateText("", textBubble, {MiddleCenter, {W(25), W(4)}, ui::kZero, ui::kBlack},
                          FontSize(1));
    emojiBubble =
        gui.CreateImage(paper, layout.name + "EmojiBubble", holder, {.size = {W(20), W(15)}});
    emoji = gui.CreateImage({}, layout.name + "Emoji", emojiBubble, {.size = {W(12), W(12)}});
    tail = gui.CreateImage(skin.chatBubbleHandle, layout.name + "ChatHandle", holder,
                           {.size = {W(4), W(5)}});
    if (!layout.IsUser()) tail.SetAngle(180);
    DeactivateChatBubble();
}

void SeatBubble::ShowText(const std::string& msg) {
    text.SetText(msg);
    Open(textBubble);
}

void SeatBubble::ShowEmoji(const ui::Sprite& picture) {
    emoji.SetSprite(picture);
    Open(emojiBubble);
}

void SeatBubble::ClearText() {
    // An emoji on display is left alone, because Open has switched the text balloon off.
    if (textBubble.IsActive()) DeactivateChatBubble();
}

void SeatBubble::Reset() {
    routines.StopAll();
    DeactivateChatBubble();
}

void SeatBubble::Open(const ui::Widget& balloon) {
    textBubble.SetActive(balloon == textBubble);
    emojiBubble.SetActive(balloon == emojiBubble);
    holder.SetActive(true);

    const ui::Vec2 size = balloon.Size();
    // Height above W(8) moves the holder outward by half the excess: a balloon 10 units too tall
    // moves 5. The emoji balloon, W(15) tall, is therefore shifted as well.
    const float beyondOneLine = std::max(0.0F, size.y - W(8));
    holder.SetAnchoredPosition(layout.bubble.position + layout.Outward() * beyondOneLine / 2);
    // For the user, -0.5 of the height is the bottom edge and the tail goes W(1) below it; for the
    // others it goes W(1) above the top edge.
    tail.SetAnchoredPosition(size * layout.tail - layout.Outward() * W(1));
    routines.CallLater(kShownSeconds, [this] { DeactivateChatBubble(); });
}

void SeatBubble::DeactivateChatBubble() {
    text.SetText("");
    emojiBubble.SetActive(false);
    holder.SetActive(false);
}

}  // namespace baloot
