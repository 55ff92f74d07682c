#pragma once

#include <string>
#include <string_view>

#include "shell/screen.h"

namespace baloot {

// The veil with an icon and a line of text that covers everything while the app waits. It hides
// itself when it has not been shown again for half a minute.
class BusyScreen final : public Screen {
public:
    explicit BusyScreen(engine::SceneObject& object) : Screen(object, Screens::BUSY) {}

    // An empty text keeps the line, or gives a new kind its standard one.
    void SetType(BusyType newType, const std::string& msg);

private:
    void Build() override;
    void OnOpened() override;
    void OnFrame() override;
    void Pulse();
    void SetOpacity(float opacity);
    void ShowLine(std::string_view line);

    ui::Widget busyIcon;
    ui::Widget loadingMsg;
    BusyType type = BusyType::NONETWORK;
    float alphaValue = 1;
    float fadingOutSpeed = 0;
};

}  // namespace baloot
