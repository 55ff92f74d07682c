#pragma once

#include <string>

namespace baloot {

// Compares every picture, sound and font with the checksum that the build recorded for it. It
// decodes nothing, so it is quick enough for every start. Throws std::runtime_error, naming the
// first file that is missing or damaged.
void CheckAssets(const std::string& assetFolder);

}  // namespace baloot
