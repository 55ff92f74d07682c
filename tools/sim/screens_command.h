#pragma once

#include <string>

namespace sim {

struct ScreensOptions {
    std::string out;
    std::string size = "540x960";
    // Only the scenes whose name contains this.
    std::string filter;
};

// Drives the app to every scene and writes its picture in both languages. Answers whether all were
// written. Throws std::runtime_error for options that cannot be followed.
bool WriteScreens(const ScreensOptions& options);

}  // namespace sim
