#pragma once

#include <map>
#include <string>

#include "core/flow/busy_line.h"
#include "core/flow/game_modes.h"
#include "engine/runtime/event.h"
#include "engine/runtime/scene_object.h"
#include "services/message_text.h"
#include "services/screen_ids.h"

namespace baloot {

// What the services ask of the app shell, reached with Use<ShellLink>(). UIManager implements it
// and documents the operations.
class ShellLink {
public:
    virtual ~ShellLink() = default;

    // Raised when the user is done with the room, whose traces are then to be cleared.
    engine::Event<> onResetRoomPropertiesListener;

    virtual GameMode GetGameMode() const = 0;
    virtual void SetGameMode(GameMode mode) = 0;
    virtual PlayMode GetPlayMode() const = 0;
    virtual int GetMaxPlayers() const = 0;
    virtual void SetPlayMode(int people) = 0;
    virtual void SetUpdateUI(bool state) = 0;

    virtual bool IsAtTable() const = 0;

    virtual void ConnectToRealtimeServer() = 0;

    virtual void GetLanguageScreen() = 0;
    virtual void GetHomeScreen(bool reset, bool busy) = 0;
    virtual void GetBusyScreen(BusyType busyType, BusyLine line) = 0;
    virtual void GetMessageScreen(engine::ObjectRef source, MessageText msg, bool confirmation) = 0;
    virtual void GetMessageScreen(engine::ObjectRef source, const std::string& msg,
                                  bool confirmation) = 0;
    virtual void ShowNotification(const std::map<std::string, std::string>& data) = 0;
    virtual void DismissScreen(Screens screen, bool animation, bool confirm) = 0;
};

}  // namespace baloot
