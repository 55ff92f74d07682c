#pragma once

#include <string>

namespace baloot {

// ../share/baloot from the running program, in a build folder as well as when installed.
std::string AssetFolder();

}  // namespace baloot
