#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundations/settings.h"
#include "engine/runtime/log.h"
#include "platform/net/server_address.h"

namespace baloot {

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

// Reads "WxH" in pixels. Nothing for other text, and for a size that no screen could show.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// What the command line and the settings file ask for. The command line wins.
struct Options {
    // What to print instead of running, for --help and --version.
    std::string reply;

    std::string dataDir;
    // Without one, the window is as large as fits the display.
    std::optional<WindowSize> size;
    // Without one, the app runs a server of its own.
    std::optional<platform::ServerAddress> server;
    std::string serverAuthority;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    // Print a line as the first frame and some screens are first drawn; see Milestones.
    bool milestones = false;
    Settings settings;
};

// Its message is one line for the user.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `arguments` are those after the program's name.
Options ParseOptions(std::vector<std::string> arguments, const std::string& version);

}  // namespace baloot
