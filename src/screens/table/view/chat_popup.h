#pragma once

#include <string>
#include <vector>

#include "screens/common/screen_part.h"
#include "shell/table_chat.h"

namespace baloot {

// The table's bottom edge: the home button, and the chat popup with its page of phrases and its
// page of emojis. While the popup is closed, only its strip with the two page buttons shows.
class ChatPopup : ScreenPart {
public:
    // `onSend` is raised with the text of each message, and must outlive the popup.
    ChatPopup(Screen& screen, const engine::Event<const std::string&>& onSend);

    const ui::Widget& HomeButton() const { return homeBtnGO; }

    // There is nobody to talk to in training, so there it stays hidden.
    void ActivateChat() const;
    void DeActivateChat();
    // Fills the rows with the phrases as wide as they are in the current language.
    void LayOutPhrases() const;

private:
    float DrawerUnits(float percent) const;
    void CreatePageButton(const std::string& name, const ui::Sprite& icon, float x,
                          MessageType page);
    void AddChatTexts();
    void AddEmojis();

    void ShowPage(MessageType page);
    void Send(const TableChatMessage& message);
    void SlideOpen(bool open);
    // Answers where the popup belongs in that state.
    ui::Vec2 SetOpen(bool open);

    const engine::Event<const std::string&>& onSend;
    ui::Widget chatBoxGO;
    ui::Widget closeGO;
    ui::Widget chatBoxInsideGO;
    ui::Widget emojiBoxInsideGO;
    ui::Widget homeBtnGO;
    bool chatPopupActive = false;
};

}  // namespace baloot
