#include "screens/prototypes/chat_vusk.h"

namespace baloot {
namespace {

constexpr float kWaitingSeconds = 15;
constexpr const char* kDefaultRoom = "vusk";

}  // namespace

void ChatVusk::OnFirstFrame() {
    BuildRoomPanel();
    BuildChatPanel();
    ShowPanel(CreatePanel("WaitingPanel"));
    CallLater(kWaitingSeconds, [this] {
        ShowPanel(roomPanel);
        EnterRoom(kDefaultRoom);
    });
}

// Creating and joining are one request, so that two who choose a name at once still meet.
void ChatVusk::BuildRoomPanel() {
    roomPanel = CreatePanel("RoomPanel");
    const ui::Widget name = CreateField(roomPanel, 0);
    const auto enter = [this, name] { EnterRoom(name.Text()); };
    CreateButton(roomPanel, 1, "Create", enter);
    CreateButton(roomPanel, 2, "Join", enter);
}

void ChatVusk::BuildChatPanel() {
    chatPanel = CreatePanel("ChatPanel");
    CreateButton(chatPanel, 0, "Leave", [this] { LeaveRoom(); });
    CreateButton(chatPanel, 1, "Back", [this] { ShowPanel(roomPanel); });
}

}  // namespace baloot
