#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/ui/widget.h"

namespace platform {
class RealtimeClient;
}

namespace baloot {

// What the two experiments in chatting through realtime rooms have in common: plain panels of
// which one shows, and a room of their own. They are not part of the game, and nothing opens them.
// To try one, add it beside UIManager while the home screen shows.
class RoomPrototype : public engine::Component {
public:
    using Component::Component;

protected:
    // The room that was asked for with EnterRoom has been entered.
    virtual void OnRoomEntered() = 0;

    platform::RealtimeClient& Client() const;
    // Gives up the earlier room. A room that does not exist is created, visible and open.
    void EnterRoom(const std::string& name);
    void LeaveRoom();
    bool HasRoom() const { return hasRoom; }

    // A panel starts hidden. Its rows are counted down from the top.
    ui::Widget CreatePanel(const std::string& name);
    void ShowPanel(const ui::Widget& panel) const;
    void CreateButton(const ui::Widget& panel, int row, const std::string& caption,
                      std::function<void()> onClick) const;
    // Answers the label that holds what is typed.
    ui::Widget CreateField(const ui::Widget& panel, int row) const;

private:
    void OnEnabled() final;

    std::vector<ui::Widget> panels;
    // From the request on. Any other room belongs to a game and is left alone.
    bool hasRoom = false;
};

}  // namespace baloot
