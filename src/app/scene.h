#pragma once

namespace engine {
class Runtime;
}

namespace baloot {

struct Catalogue;

// Adds every component of the game to a runtime that has its platform interfaces.
void BuildScene(engine::Runtime& runtime, const Catalogue& catalogue);

}  // namespace baloot
