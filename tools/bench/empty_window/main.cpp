// The least that a game's window can be: the host's window and drawing context, cleared once. Its
// start and its memory are what the game's are measured against.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <chrono>

#include "engine/host/gl_window.h"

namespace {

// Printed as the game prints its milestones, on the same clock.
void SayDrawn() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    fmt::print("first frame drawn at {:.3f} ms\n",
               std::chrono::duration<double, std::milli>(now).count());
    std::fflush(stdout);
}

// Until the window is closed or the process is told to end.
void WaitForQuit() {
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
}

int Run(int argc, char** argv) {
    engine::PixelSize size{540, 960};
    CLI::App app("Opens an empty window as the game opens its own, and says when it is drawn.");
    app.option_defaults()->always_capture_default();
    app.add_option("--width", size.width, "In pixels")->check(CLI::Range(1, 8192));
    app.add_option("--height", size.height, "In pixels")->check(CLI::Range(1, 8192));
    CLI11_PARSE(app, argc, argv);
    engine::GlWindow window(engine::GlWindow::Kind::OnDisplay,
                            {.title = "Empty window", .size = size});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Present();
    SayDrawn();
    WaitForQuit();
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "baloot-empty-window: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
