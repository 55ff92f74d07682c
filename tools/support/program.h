#pragma once

#include <fmt/core.h>

#include <cstdlib>
#include <exception>
#include <string_view>

namespace support {

// Runs a tool's main, and turns what it throws into one line on standard error and a failure.
template <typename Main>
int RunTool(std::string_view name, const Main& main, int argc, char** argv) {
    try {
        return main(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace support
