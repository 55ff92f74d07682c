#include "support/virtual_display.h"

#include <regex>
#include <stdexcept>

namespace support {
namespace {

// Xvfb prints its display number alone on a line, among warnings of its own when another server
// starts at the same moment.
std::string DisplayOf(const ChildProcess& server) {
    static const std::regex kNumberLine("(^|\\n)([0-9]+)\\n");
    std::string output;
    std::smatch number;
    const bool printed = Eventually([&] {
        output = server.Output();
        return std::regex_search(output, number, kNumberLine);
    });
    if (!printed) throw std::runtime_error("Xvfb printed no display: " + output);
    return "DISPLAY=:" + number[2].str();
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
    : width(width),
      height(height),
      server({"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0",
              std::to_string(width) + "x" + std::to_string(height) + "x24"}),
      variable(DisplayOf(server)) {}

}  // namespace support
