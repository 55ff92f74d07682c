#pragma once

#include <string>

#include "screens/prototypes/room_prototype.h"

namespace baloot {

// An experiment: a text chat among all who are in one fixed room, the newest line at the top.
class Chatt final : public RoomPrototype {
public:
    using RoomPrototype::RoomPrototype;

    // Adds a line to the list.
    void GetMassage(const std::string& text) const;

private:
    void OnFirstFrame() override;
    void OnRoomEntered() override { ShowPanel(chatPanel); }
    void BuildChatPanel();
    void Send() const;

    ui::Widget startPanel;
    ui::Widget chatPanel;
    ui::Widget input;
    ui::Widget list;
};

}  // namespace baloot
