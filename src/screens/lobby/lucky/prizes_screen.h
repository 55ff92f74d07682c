#pragma once

#include "shell/screen.h"

namespace baloot {

// The pop-up that lists what each combination of lucky cards pays.
class PrizesScreen final : public Screen {
public:
    explicit PrizesScreen(engine::SceneObject& object) : Screen(object, Screens::PRIZES) {}

private:
    void Build() override;
    void OnOpened() override;

    ui::Widget base;
};

}  // namespace baloot
