#include "screens/prototypes/chat_vusk.h"

namespace baloot {
namespace {

constexpr float kWaitingSeconds = 15;
constexpr const char* kDefaultRoom = "vusk";

}  // namespace

void ChatVusk::OnFirstFrame() {
    BuildRoomPanel();
    BuildChatPanel();
    ShowPanel(AddPanel("WaitingPanel"));
    CallLater(kWaitingSeconds, [this] {
        ShowPanel(roomPanel);
        EnterRoom(kDefaultRoom);
    });
}

// Creating and joining are one request, so that two who choose a name at once still meet.
void ChatVusk::BuildRoomPanel() {
    roomPanel = AddPanel("RoomPanel");
    const ui::Widget name = AddField(roomPanel, 0);
    const auto enter = [this, name] { EnterRoom(name.Text()); };
    AddButton(roomPanel, 1, "Create", enter);
    AddButton(roomPanel, 2, "Join", enter);
}

void ChatVusk::BuildChatPanel() {
    chatPanel = AddPanel("ChatPanel");
    AddButton(chatPanel, 0, "Leave", [this] { LeaveRoom(); });
    AddButton(chatPanel, 1, "Back", [this] { ShowPanel(roomPanel); });
}

}  // namespace baloot
