#pragma once

#include "shell/screen.h"

namespace baloot {

// The user's own room, into which friends are invited. Closing it gives the room up.
class PrivateScreen final : public Screen {
public:
    explicit PrivateScreen(engine::SceneObject& object) : Screen(object, Screens::PRIVATE) {}

    // The room plays for the smallest stake.
    bool CanOpen() const override;

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;
    void OnFrame() override;
    bool IsResting() const override { return !IsShown(); }
    void ScreenOutAnimation(bool animation) override;

    void TotalPlayers(int count);

    ui::Widget infoTxt;
    ui::Widget countdownTxt;
    bool isFull = false;
};

}  // namespace baloot
