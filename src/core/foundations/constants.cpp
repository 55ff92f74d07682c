/*
 * Copies the support address from the settings once, at construction, and computes the layout grid
 * whenever Calculate is given a canvas size.
 */
#include "core/foundations/constants.h"

#include <algorithm>

#include "core/foundations/settings.h"
#include "engine/runtime/runtime.h"

namespace baloot {

Constants::Constants(engine::Runtime& runtime)
    : supportEmail(runtime.Shared<Settings>().supportEmail) {}

void Constants::Calculate(float screenWidth, float screenHeight) {
    width = screenWidth;
    height = screenHeight;
    // A 1080 by 1920 canvas keeps its 1080; 1600 by 1000 is cut to 600.
    const float usableWidth = std::min(width, 0.6F * height);
    for (std::size_t k = 0; k < widths.size(); ++k) {
        widths[k] = usableWidth * static_cast<float>(k) / 100;
        heights[k] = static_cast<float>(k) * height / 100;
    }
    // Sizes are 2 to 7 percent of the usable width, rounded down: 1080 gives 21 first. The widths
    // must be filled before this.
    for (std::size_t j = 0; j < fontSize.size(); ++j) fontSize[j] = static_cast<int>(widths[j + 2]);
}

}  // namespace baloot
