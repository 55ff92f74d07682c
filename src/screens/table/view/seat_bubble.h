#pragma once

#include <string>

#include "screens/table/view/seat_panel.h"

namespace baloot {

// What a seat says: a bid, an announcement, a phrase or an emoji. Each message closes the bubble
// three seconds later, along with whatever has replaced it by then.
class SeatBubble : ScreenPart {
public:
    SeatBubble(Screen& screen, const SeatLayout& layout, const SeatPanel& panel);

    void ShowText(const std::string& msg);
    void ShowEmoji(const ui::Sprite& picture);
    // Closes the bubble if it holds a text.
    void ClearText();
    // Closes it now, and forgets the messages that were still to close it.
    void Reset();

private:
    void Open(const ui::Widget& balloon);
    void DeactivateChatBubble();

    const SeatLayout& layout;
    ui::Widget holder;
    ui::Widget textBubble;
    ui::Widget text;
    ui::Widget emojiBubble;
    ui::Widget emoji;
    ui::Widget tail;
};

}  // namespace baloot
