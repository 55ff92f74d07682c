#include "screens/table/view/seat_bubble.h"

namespace baloot {
namespace {

constexpr float kShownSeconds = 3;

}  // namespace

SeatBubble::SeatBubble(Screen& screen, const SeatLayout& layout, const SeatPanel& panel)
    : TablePart(screen), layout(layout) {
    const ui::Sprite& paper = skin.chatBubbleBase;
    holder = gui.CreateImage(paper, layout.name + "ChatBubbleBase", panel.Frame(), layout.bubble);
    textBubble =
        gui.CreateImage(paper, layout.name + "ChatBubble", holder, {MiddleCenter, ui::kZero}, true);
    text = gui.CreateText("", textBubble, {MiddleCenter, {W(25), W(4)}, ui::kZero, ui::kBlack},
                          FontSize(1));
    emojiBubble =
        gui.CreateImage(paper, layout.name + "EmojiBubble", holder, {MiddleCenter, {W(20), W(15)}});
    emoji = gui.CreateImage({}, layout.name + "Emoji", emojiBubble, {MiddleCenter, {W(12), W(12)}});
    tail = gui.CreateImage(skin.chatBubbleHandle, layout.name + "ChatHandle", holder,
                           {MiddleCenter, {W(4), W(5)}});
    if (layout.tail.y > 0) tail.SetAngle(180);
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

    const float outward = layout.tail.y > 0 ? W(1) : -W(1);
    tail.SetAnchoredPosition(balloon.Size() * layout.tail + ui::Vec2{0, outward});
    routines.CallLater(kShownSeconds, [this] { DeactivateChatBubble(); });
}

void SeatBubble::DeactivateChatBubble() {
    text.SetText("");
    emojiBubble.SetActive(false);
    holder.SetActive(false);
}

}  // namespace baloot
