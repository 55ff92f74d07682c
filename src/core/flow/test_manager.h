#pragma once

#include "engine/runtime/component.h"

namespace baloot {

// A developer's aid that the game does not use. Added to a scene, it logs what the rules make of
// the projects in two fixed hands.
class TestManager final : public engine::Component {
public:
    using Component::Component;

private:
    void OnFirstFrame() override;
};

}  // namespace baloot
