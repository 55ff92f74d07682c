/*
 * Runs a text chat in one fixed room, with a start panel and a chat panel. OnFirstFrame builds
 * both, starts listening for notices and then asks for the room; once it is entered, OnRoomEntered
 * shows the chat panel. Incoming notices and the player's own lines meet in GetMassage, which puts
 * them in the same list.
 */
#include "screens/prototypes/chatt.h"

#include "core/foundations/constants.h"
#include "platform/realtime/realtime_client.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {
namespace {

constexpr const char* kRoom = "vuskchat";

}  // namespace

void Chatt::OnFirstFrame() {
    startPanel = CreatePanel("StartPanel");
    CreateButton(startPanel, 0, "Chat", [this] { EnterRoom(kRoom); });
    BuildChatPanel();
    ShowPanel(startPanel);

    Listen(Client().onNotice, [this](const protocol::Notice& notice) {
        // Notices that come while this prototype holds no room are dropped.
        if (HasRoom()) GetMassage(notice.payload);
    });
    // If the client is not in the lobby yet, this request does nothing and the start panel stays,
    // where the Chat button can ask again.
    EnterRoom(kRoom);
}

void Chatt::BuildChatPanel() {
    chatPanel = CreatePanel("ChatPanel");
    CreateButton(chatPanel, 0, "Back", [this] { ShowPanel(startPanel); });
    input = CreateField(chatPanel, 1);
    CreateButton(chatPanel, 2, "Send", [this] { Send(); });

    const Constants& grid = Shared<Constants>();
    const ui::Widget well = Sibling<GUIBaseClass>().CreateImage(
        Sibling<SkinManager>().popUpInsideBase, "well", chatPanel,
        {alignment::BottomCenter, {grid.widths[90], grid.heights[60]}, {0, grid.heights[35]}});
    well.AddMask(ui::MaskPicture::Shown);
    list = GUIBaseClass::CreateScrollableContent("lines", well, alignment::MiddleCenter,
                                                 well.Size(), true, false);
}

// A notice reaches only the others, so the own line is added here.
void Chatt::Send() const {
    const std::string line = Client().NickName() + " : " + input.Text();
    Client().PostNotice(0, line);
    GetMassage(line);
    input.SetText("");
}

void Chatt::GetMassage(const std::string& text) const {
    const ui::Widget row =
        Sibling<GUIBaseClass>().CreateText(text, list, {}, Shared<Constants>().fontSize[2]);
    row.SetName("Massage");
    GUIBaseClass::MakeItemScrollable(row);
    row.SetSiblingIndex(0);
}

}  // namespace baloot
