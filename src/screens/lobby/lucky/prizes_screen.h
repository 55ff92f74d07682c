#pragma once

#include "screens/common/pop_up.h"

namespace baloot {

// The pop-up that lists what each combination of lucky cards pays.
class PrizesScreen final : public PopUp {
public:
    explicit PrizesScreen(engine::SceneObject& object) : PopUp(object, Screens::PRIZES) {}

private:
    void Build() override;
};

}  // namespace baloot
