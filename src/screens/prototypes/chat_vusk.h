#pragma once

#include "screens/prototypes/room_prototype.h"

namespace baloot {

// An experiment: after a wait it enters a default room, and offers to enter others by name.
class ChatVusk final : public RoomPrototype {
public:
    using RoomPrototype::RoomPrototype;

private:
    void OnFirstFrame() override;
    void OnRoomEntered() override { ShowPanel(chatPanel); }
    void BuildRoomPanel();
    void BuildChatPanel();

    ui::Widget roomPanel;
    ui::Widget chatPanel;
};

}  // namespace baloot
