#pragma once

#include "core/flow/busy_line.h"
#include "shell/screen.h"

namespace baloot {

// The veil with an icon and a line of text that covers everything while the app waits. It hides
// itself when it has not been shown again for half a minute.
class BusyScreen final : public Screen {
public:
    explicit BusyScreen(engine::SceneObject& object) : Screen(object, Screens::BUSY) {}

    void SetType(BusyType newType, BusyLine line);

private:
    void Build() override;
    void OnOpened() override;
    void OnFrame() override;
    bool IsResting() const override { return !IsShown(); }
    void Pulse();
    void SetOpacity(float opacity);
    void ShowLine(BusyLine line);

    ui::Widget busyIcon;
    ui::Widget loadingMsg;
    BusyType type = BusyType::NONETWORK;
    float alphaValue = 1;
    float fadingOutSpeed = 0;
};

}  // namespace baloot
