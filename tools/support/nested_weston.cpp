/*
 * Starts weston on an X display and steers it by sending that display input through xdotool.
 * Construction follows the order of the members: the runtime folder, the process that puts its
 * socket there, then the wait for the window's number. Destruction runs backwards, so the process
 * has ended before its folder is removed.
 */
#include "support/nested_weston.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace support {
namespace {

constexpr const char* kSocket = "baloot";

std::string RuntimeVariable(const TemporaryFolder& runtime) {
    return "XDG_RUNTIME_DIR=" + runtime.Path();
}

std::vector<std::string> CompositorCommand(const VirtualDisplay& screen,
                                           const TemporaryFolder& runtime, int width, int height) {
    // No panel, so that the output holds nothing but its windows.
    const std::string config = runtime.Path() + "/weston.ini";
    // The unnamed stream closes with this statement, so the file is whole before weston starts.
    std::ofstream(config) << "[shell]\npanel-position=none\n";
    return {"env",
            screen.Variable(),
            RuntimeVariable(runtime),
            "weston",
            "--backend=x11-backend.so",
            "--idle-time=0",
            "--socket=" + std::string(kSocket),
            "--width=" + std::to_string(width),
            "--height=" + std::to_string(height),
            "--config=" + config};
}

// Once its output is up, it names the X window that shows it, and its socket is there.
unsigned long AwaitOutput(const ChildProcess& compositor, const TemporaryFolder& runtime) {
    // The line end in the pattern keeps a half-printed number from matching.
    static const std::regex kWindowLine("x11 output [0-9]+x[0-9]+, window id ([0-9]+)\n");
    std::smatch window;
    // The match points into this string, so it must not change before the number is taken out.
    std::string printed;
    const bool up = Eventually([&] {
        printed = compositor.Output();
        return compositor.Ended() || (std::regex_search(printed, window, kWindowLine) &&
                                      std::filesystem::exists(runtime.Path() + "/" + kSocket));
    });
    if (!up || compositor.Ended()) {
        throw std::runtime_error("weston cannot run here: " + compositor.Output());
    }
    return std::stoul(window[1].str());
}

}  // namespace

NestedWeston::NestedWeston(const VirtualDisplay& screen, int width, int height)
    : screen(screen),
      compositor(CompositorCommand(screen, runtime, width, height)),
      output(AwaitOutput(compositor, runtime)) {}

std::vector<std::string> NestedWeston::ClientVariables() const {
    // env takes options such as -u only ahead of the assignments, so further variables belong at
    // the end.
    return {"-u", "DISPLAY", RuntimeVariable(runtime), "WAYLAND_DISPLAY=" + std::string(kSocket)};
}

std::vector<std::string> NestedWeston::GameVariables() const {
    std::vector<std::string> variables = ClientVariables();
    variables.emplace_back("SDL_VIDEODRIVER=wayland");
    return variables;
}

void NestedWeston::PointAt(int x, int y) const {
    // Starting from the last pixel makes the way to 0,0 the longest there is: on a screen of 1280
    // by 720, 1279 left and 719 up. From the corner, x and y are then the distances to go.
    Run({"xdotool", "mousemove", std::to_string(screen.Width() - 1),
         std::to_string(screen.Height() - 1), "mousemove", "0", "0", "mousemove", std::to_string(x),
         std::to_string(y)});
}

void NestedWeston::Press(const std::string& keys) const {
    Run({"xdotool", "key", keys});
}

void NestedWeston::Click() const {
    Run({"xdotool", "click", "1"});
}

void NestedWeston::Run(std::vector<std::string> command) const {
    // Now xdotool stands at index 2 and its subcommand at 3, where the message below takes them
    // from.
    command.insert(command.begin(), {"env", screen.Variable()});
    if (ChildProcess(command).Wait() != 0) {
        throw std::runtime_error("xdotool failed: " + command[2] + " " + command[3]);
    }
}

}  // namespace support
