/*
 * Turns two signals into a way to freeze and capture the picture. The handler only counts signals
 * and pushes an event; the drawing and writing happen in AfterFrame, which compares those counts
 * with the ones it dealt with last.
 */
#include "engine/host/still_frame.h"

#include <SDL.h>
#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

std::atomic<int> requests{0};
std::atomic<int> resumes{0};

// SDL's own handlers wake its loop the same way.
void Request(int signal) {
    (signal == SIGUSR1 ? requests : resumes).fetch_add(1);
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

}  // namespace

StillFrame::StillFrame(std::string file) : file(std::move(file)) {
    // The parameter of the same name has been moved from, so the member is asked. Without a file
    // no handler is installed.
    if (this->file.empty()) return;
    std::signal(SIGUSR1, Request);
    std::signal(SIGUSR2, Request);
}

void StillFrame::AfterFrame(GlRenderer& renderer, const ui::Canvas& canvas) {
    if (file.empty()) return;
    // Resuming comes first, so when both signals are waiting the frame ends up held.
    if (resumes.load() != resumed) {
        resumed = resumes.load();
        holds = false;
        fmt::print("time runs {}\n", resumed);
        std::fflush(stdout);
    }
    if (requests.load() == written) return;
    holds = true;
    ui::DrawList frame;
    canvas.BuildDrawList(frame);
    renderer.Forget();
    renderer.Draw(frame);
    // The window is left as it was, to be compared.
    renderer.TakeAsShown();
    const std::vector<std::uint8_t> png = ui::EncodePng(renderer.ReadBack());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    // Takes the count, not one more: two requests since the last picture give one file and "still
    // frame 2".
    written = requests.load();
    fmt::print("still frame {}\n", written);
    std::fflush(stdout);
}

}  // namespace engine
