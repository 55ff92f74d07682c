/*
 * Builds a drawer at the bottom edge with a page of phrases and a page of emojis, and raises
 * `onSend` for the button that is tapped. Each change between open and closed goes through
 * SetOpen, which ends the running slide, records the state and answers the new place; the caller
 * then slides or jumps there. The phrase buttons have no proper places until LayOutPhrases has
 * run, while the emojis are placed at once.
 */
#include "screens/table/view/chat_popup.h"

#include <algorithm>
#include <cmath>

#include "screens/table/view/table_geometry.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr float kSlideSeconds = 0.5F;
constexpr int kEmojisInRow = 5;
// A phrase is measured with this much more on every side, which ends up between the buttons.
constexpr float kPhraseMargin = 10;

// Where the middle of the top row of either page stands above the page's middle. The phrases start
// level with the emojis, at the top of the page whatever its height.
float FirstRowOf(ui::Vec2 page) {
    // The top row is one emoji cell high. A page 95 wide and 65 high has cells of 19, so the row's
    // middle stands (65 - 19) / 2 = 23 above the page's middle.
    return (page.y - page.x / kEmojisInRow) / 2;
}

}  // namespace

ChatPopup::ChatPopup(Screen& screen, const engine::Event<const std::string&>& onSend)
    : ScreenPart(screen), onSend(onSend) {
    const ui::Widget bottomItems =
        gui.CreateImage(skin.PIXEL_TRANSPARENT, "bottomItems", screen.Root(), {BottomCenter});
    chatBoxGO = gui.CreateImage(skin.chatBase, "chatBoxGO", bottomItems,
                                {BottomCenter, {DrawerUnits(150), H(75)}, {0, -H(30)}});
    closeGO =
        CreatePictureButton(skin.CHAT_CLOSE_ICON, "close", chatBoxGO, {TopCenter, {W(10), W(10)}});
    screen.OnClick(closeGO, [this] { SlideOpen(false); });
    CreatePageButton("chat", skin.chatIcon, -DrawerUnits(55), MessageType::CHAT);
    CreatePageButton("emoji", skin.smilyIcon, -DrawerUnits(35), MessageType::EMOJI);

    // A centred page of H(65) in a box of H(75) begins H(5) under the box's top edge. This shift
    // makes it begin DrawerUnits(10) under it instead, and the smaller of the two values below
    // picks the lower place.
    const float underTabs = H(5) - DrawerUnits(10);
    const Placement page{MiddleCenter, {W(95), H(65)}, {0, std::min(-W(1), underTabs)}};
    chatBoxInsideGO = gui.CreateImage(skin.PIXEL_TRANSPARENT, "chatBoxInsideGO", chatBoxGO, page);
    emojiBoxInsideGO = gui.CreateImage(skin.PIXEL_TRANSPARENT, "emojiBoxInsideGO", chatBoxGO, page);
    AddChatTexts();
    AddEmojis();

    homeBtnGO = CreatePictureButton(skin.dropDownBase, "homeBtnGO", bottomItems,
                                    {BottomLeft, {W(10), W(10)}, {-W(35), W(8)}});
    gui.CreateImage(skin.homeIcon, "homeIconGO", homeBtnGO, {.size = {W(5), W(5)}});
    // Comes last, because it uses the box, the close button and the home button.
    DeActivateChat();
}

// The tabs are part of the drawer's picture and keep their size where a wide screen narrows the
// grid.
float ChatPopup::DrawerUnits(float percent) const {
    return screen.Grid().width * percent / 100;
}

void ChatPopup::CreatePageButton(const std::string& name, const ui::Sprite& icon, float x,
                                 MessageType page) {
    const ui::Widget tab =
        gui.CreateImage(skin.chatBase, name + "BaseGO", chatBoxGO,
                        {TopRight, {DrawerUnits(20), DrawerUnits(20)}, {x, -DrawerUnits(10)}});
    const ui::Widget button = CreatePictureButton(
        icon, name + "GO", tab, {MiddleCenter, {W(7), W(7)}, {DrawerUnits(7) / 4, DrawerUnits(5)}});
    screen.OnClick(button, [this, page] { ShowPage(page); });
}

void ChatPopup::AddChatTexts() {
    // The size is zero because the buttons grow with their text, and LayOutPhrases adds the
    // padding.
    const Placement fitted{.size = ui::kZero};
    for (int index = 0; index < std::ssize(skin.CHAT_TEXTS); ++index) {
        const ui::Widget button =
            gui.CreateButton(skin.CHAT_PRETEXT_BASE, "chatTextBtn_" + std::to_string(index),
                             chatBoxInsideGO, fitted, {.resizeToText = true});
        screen.CreateLabel(ChatText{index}, button, fitted, FontSize(2));
        screen.OnClick(button, [this, index] { Send({MessageType::CHAT, index}); });
    }
}

// Works in two passes, since a row can be filled only when the widths are known: first every
// button gets the same padding and is measured, then each gets its own side padding and place.
// Sizes, places and buttons share one index, so they must stay in the same order.
void ChatPopup::LayOutPhrases() const {
    const ui::Vec2 page = chatBoxInsideGO.Size();
    const std::vector<ui::Widget> buttons = chatBoxInsideGO.Children();
    const float padding = std::trunc(W(2));
    // If W(2) is 7.6, the padding is 7 and each side is measured with 7 + 10 = 17.
    const float measuredSide = padding + kPhraseMargin;
    std::vector<ui::Vec2> sizes;
    for (const ui::Widget& button : buttons) {
        button.SetStackPadding({measuredSide, measuredSide, kPhraseMargin, kPhraseMargin});
        sizes.push_back(button.Size());
    }
    const auto places = JustifyPhrases(sizes, page.x, padding, FirstRowOf(page));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float side = padding + places[i].sidePadding;
        buttons[i].SetStackPadding({side, side, padding, padding});
        buttons[i].SetAnchoredPosition(places[i].position);
    }
}

void ChatPopup::AddEmojis() {
    const ui::Vec2 page = emojiBoxInsideGO.Size();
    const float cell = page.x / kEmojisInRow;
    // With a page 95 wide the cells are 19, so the first column is centred at (19 - 95) / 2 = -38
    // and the fifth at 38.
    const ui::Vec2 first{(cell - page.x) / 2, FirstRowOf(page)};
    for (int index = 0; index < std::ssize(skin.EMOJI_ICONS); ++index) {
        const auto [row, column] = std::div(index, kEmojisInRow);
        // Rows run downwards while y grows upwards, hence the minus.
        const ui::Vec2 step{static_cast<float>(column), static_cast<float>(-row)};
        const ui::Widget button = CreatePictureButton(
            skin.EMOJI_ICONS[index], "emojiBtn_" + std::to_string(index), emojiBoxInsideGO,
            {MiddleCenter, {cell, cell}, first + step * cell});
        screen.OnClick(button, [this, index] { Send({MessageType::EMOJI, index}); });
    }
}

void ChatPopup::ActivateChat() const {
    if (screen.Shell().gameMode != GameMode::TUTORIAL) chatBoxGO.SetActive(true);
}

// It closes without sliding, because a slide would show it again.
void ChatPopup::DeActivateChat() {
    // SetOpen has stopped any slide by the time the position is set, so none can move the box
    // afterwards.
    chatBoxGO.SetLocalPosition(SetOpen(false));
    chatBoxGO.SetActive(false);
}

void ChatPopup::ShowPage(MessageType page) {
    // While the popup is open, a tab only swaps the pages and starts no new slide.
    if (!chatPopupActive) SlideOpen(true);
    chatBoxInsideGO.SetActive(page == MessageType::CHAT);
    emojiBoxInsideGO.SetActive(page == MessageType::EMOJI);
}

// A second tap that catches the popup on its way down sends nothing.
void ChatPopup::Send(const TableChatMessage& message) {
    if (!chatPopupActive) return;
    onSend.Raise(message.ToString());
    SlideOpen(false);
}

void ChatPopup::SlideOpen(bool open) {
    // SetOpen is evaluated before Animate is entered, so its StopAll ends the previous slide and
    // not the one started here.
    Animate(chatBoxGO, {.toPosition = SetOpen(open), .duration = kSlideSeconds});
}

ui::Vec2 ChatPopup::SetOpen(bool open) {
    routines.StopAll();
    chatPopupActive = open;
    closeGO.SetActive(open);
    (open ? chatBoxGO : homeBtnGO).BringToFront();
    // The two places mirror each other. With a box 600 high and DrawerUnits(10) at 40, y is 260
    // when open and -260 when closed, which leaves a strip of 40 in sight.
    const float y = chatBoxGO.Size().y / 2 - DrawerUnits(10);
    return {0, open ? y : -y};
}

}  // namespace baloot
