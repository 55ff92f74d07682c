#include "core/foundations/id_generator.h"

#include <fmt/core.h>

#include "engine/runtime/runtime.h"

namespace baloot {

// Folding a random GUID's four words into one gives 32 uniform bits, so they are drawn directly.
std::string IDGenerator::GetUniqueID(engine::Runtime& runtime) {
    return fmt::format("{:X}", static_cast<std::uint32_t>(runtime.GetRandom().Bits()));
}

}  // namespace baloot
