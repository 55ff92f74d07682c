#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace baloot {

struct IDGenerator {
    // One to eight upper-case hexadecimal digits. Such ids may collide and are no secret.
    static std::string GetUniqueID(engine::Runtime& runtime);
};

}  // namespace baloot
