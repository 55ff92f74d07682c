/*
 * Gives the chat experiments their panels and tracks one room through hasRoom. EnterRoom sets the
 * flag and sends the request, LeaveRoom clears it, and the listeners from OnEnabled pass on an
 * entered room or clear the flag when the connection drops. CreatePanel collects the panels, and
 * ShowPanel leaves just the given one active.
 */
#include "screens/prototypes/room_prototype.h"

#include <utility>

#include "core/foundations/constants.h"
#include "platform/realtime/realtime_client.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {
namespace {

constexpr std::uint32_t kRoomSize = 10;

Placement InRow(const Constants& grid, int row) {
    // Rows are widths[12] apart and widths[10] high, and row 0 already sits one step down, so row
    // 2 lies three steps below the top.
    const float y = -grid.widths[12] * static_cast<float>(row + 1);
    return {alignment::TopCenter, {grid.widths[60], grid.widths[10]}, {0, y}};
}

}  // namespace

void RoomPrototype::OnEnabled() {
    Listen(Client().onRoomEntered, [this] {
        if (hasRoom) OnRoomEntered();
    });
    Listen(Client().onDisconnected, [this](auto /*cause*/) { hasRoom = false; });
}

platform::RealtimeClient& RoomPrototype::Client() const {
    return Use<platform::RealtimeClient>();
}

void RoomPrototype::EnterRoom(const std::string& name) {
    // Without a name, the service would pick any room, a game's too.
    if (name.empty() || name.size() > protocol::kMaxNameBytes) return;
    LeaveRoom();
    // The flag is set before the request goes out, because the listener ignores an entered room
    // while it is false. Outside the lobby nothing is sent and it stays false.
    hasRoom = Client().GetState() == platform::RealtimeClient::State::InLobby;
    if (hasRoom) Client().JoinRoom(name, {.maxPlayers = kRoomSize});
}

void RoomPrototype::LeaveRoom() {
    // The flag is cleared in the same step, so a second call does nothing and a game's room is not
    // left by mistake.
    if (std::exchange(hasRoom, false)) Client().LeaveRoom();
}

ui::Widget RoomPrototype::CreatePanel(const std::string& name) {
    const ui::Sprite& background = Sibling<SkinManager>().Backgrounds[Background::Lobby];
    panels.push_back(Sibling<GUIBaseClass>().CreatePanel(background, name, ui::kWhite));
    panels.back().SetActive(false);
    return panels.back();
}

void RoomPrototype::ShowPanel(const ui::Widget& panel) const {
    for (const ui::Widget& each : panels) each.SetActive(each == panel);
}

void RoomPrototype::CreateButton(const ui::Widget& panel, int row, const std::string& caption,
                                 std::function<void()> onClick) const {
    const GUIBaseClass& gui = Sibling<GUIBaseClass>();
    const Constants& grid = Shared<Constants>();
    const ui::Widget button =
        gui.CreateImage(Sibling<SkinManager>().blueBtnBaseWbdr, caption, panel, InRow(grid, row));
    gui.CreateText(caption, button, {.size = button.Size()}, grid.fontSize[2]);
    button.AddButton(std::move(onClick));
}

ui::Widget RoomPrototype::CreateField(const ui::Widget& panel, int row) const {
    const Constants& grid = Shared<Constants>();
    const ui::Widget field = Sibling<GUIBaseClass>().CreateInputField(
        "field", panel, InRow(grid, row), grid.fontSize[2]);
    return field.Children().back();
}

}  // namespace baloot
