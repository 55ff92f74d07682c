#include "engine/host/host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <utility>

#include "engine/host/canvas_capture.h"
#include "engine/host/gl_renderer.h"
#include "engine/host/input.h"
#include "engine/host/mixer_speaker.h"
#include "engine/host/sdl_controls.h"
#include "engine/host/still_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_watcher.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Timer = std::chrono::steady_clock;

constexpr Timer::duration kBusyFrame = std::chrono::nanoseconds(1s) / 60;

// While nothing moves, frames only keep the timers and the network going. Input still wakes at
// once.
constexpr Timer::duration kIdleFrame = 100ms;
constexpr Timer::duration kIdleAfter = 500ms;

// After a stall the app goes on from where it was instead of jumping ahead.
constexpr Timer::duration kLongestFrame = 330ms;

// A still device sleeps at most this long at a time, so that no count of milliseconds overflows.
constexpr Timer::duration kLongestSleep = 1h;

}  // namespace

class Host::Loop final : public ScreenCapture {
public:
    Loop(const WindowOptions& options, const Event<>& presented)
        : presented(presented),
          window(GlWindow::Kind::OnDisplay, options),
          still(options.stillFrameFile) {}

    void ProvideTo(Runtime& device) {
        runtime = &device;
        device.Provide<Speaker>(speaker);
        device.Provide<DeviceControls>(controls);
        device.Provide<ScreenCapture>(*this);
    }

    void SetIcon(ui::Bitmap icon) const { window.SetIcon(std::move(icon)); }
    void Preload(std::vector<ReadyPicture> ready) { renderer.Preload(std::move(ready)); }

    void Run(Runtime& device) {
        runtime = &device;
        lastFrame = Timer::now();
        beat = lastActivity = lastFrame;
        while (!controls.HasQuit()) {
            const Timer::time_point now = Timer::now();
            // A sleep that the loop meant to take is no stall.
            const auto longest = kLongestFrame + std::exchange(stillFor, {});
            const auto elapsed = std::min(now - std::exchange(lastFrame, now), longest);
            wakePending = false;
            const std::uint64_t revision = device.SceneRevision();
            device.RunFrame(still.Holds() ? 0 : std::chrono::duration<float>(elapsed).count());
            sceneChanged = device.SceneRevision() != revision;
            Show();
            if (const auto* canvas = runtime->Find<ui::Canvas>())
                still.AfterFrame(renderer, *canvas);
            if (!controls.HasQuit()) WaitForNextFrame();
        }
    }

    Task<Bytes> CapturePng() override {
        return CaptureCanvas(runtime->Find<ui::Canvas>(), renderer);
    }

    void Wake() {
        if (wakePending.exchange(true)) return;
        SDL_Event event{};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    }

private:
    void Show() {
        const auto* canvas = runtime->Find<ui::Canvas>();
        if (canvas == nullptr || window.IsMinimised()) return;
        FollowTyping(*canvas);
        if (!watcher.DrawIfChanged(*canvas, renderer)) return;
        renderer.Present();
        presented.Raise();
        lastActivity = Timer::now();
    }

    // A change that cannot be seen yet may be the first step of a tween, whose second must not lag.
    bool IsIdle() const { return !sceneChanged && beat - lastActivity > kIdleAfter; }

    Timer::time_point NextBeat() const { return beat + (IsIdle() ? kIdleFrame : kBusyFrame); }

    // When a device that has shown nothing new for a while next has work, if that is later than
    // the next idle frame. Its frame time counts from the start of the last frame. A change that
    // could not be seen keeps nothing awake: work that is to show asks for frames of its own.
    std::optional<Timer::time_point> StillUntil() const {
        if (beat - lastActivity <= kIdleAfter) return std::nullopt;
        const double seconds = runtime->SecondsUntilWork();
        const auto work = std::chrono::duration<double>(
            std::min(seconds, std::chrono::duration<double>(kLongestSleep).count()));
        if (work <= kIdleFrame) return std::nullopt;
        return lastFrame + std::chrono::duration_cast<Timer::duration>(work);
    }

    // Whatever comes ends the sleep but is handled only after the next frame, which brings the
    // device's time up to now: a tween that a tap starts must not leap over the sleep.
    void SleepStill(Timer::time_point until) {
        stillFor = until - lastFrame;
        while (!controls.HasQuit() && Timer::now() < until) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Timer::now());
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count())) != 0) {
                eventsWaiting = true;
                break;
            }
        }
        beat = Timer::now();
    }

    void WaitForNextFrame() {
        const auto still = std::exchange(eventsWaiting, false) ? std::nullopt : StillUntil();
        if (still) return SleepStill(*still);
        SDL_Event event;
        while (!controls.HasQuit()) {
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(NextBeat() - Timer::now());
            if (SDL_WaitEventTimeout(&event, std::max(0, static_cast<int>(wait.count()))) == 0)
                break;
            Handle(event);
        }
        // Frames keep their beat when one is a little late, and never hurry after a long one.
        beat = std::max(NextBeat(), Timer::now() - kBusyFrame / 4);
    }

    void Handle(const SDL_Event& event) {
        auto* canvas = runtime->Find<ui::Canvas>();
        if (event.type == SDL_QUIT) {
            controls.Quit();
        } else if (event.type == SDL_WINDOWEVENT && SpoilsPicture(event.window)) {
            watcher.Invalidate();
            renderer.ShowWhole();
            lastActivity = Timer::now();
        } else if (canvas != nullptr && DeliverInput(event, window, *canvas, controls)) {
            lastActivity = Timer::now();
        }
    }

    // After any of these the window shows nothing of its own until it is shown whole again.
    static bool SpoilsPicture(const SDL_WindowEvent& event) {
        return event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SHOWN ||
               event.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
               event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED;
    }

    const Event<>& presented;
    GlWindow window;
    GlRenderer renderer{window};
    MixerSpeaker speaker;
    SdlControls controls{window.AspectRatio()};
    ui::FrameWatcher watcher;
    StillFrame still;
    Runtime* runtime = nullptr;
    Timer::time_point lastFrame;  // When the last frame began.
    Timer::time_point beat;       // When the last frame was due.
    Timer::time_point lastActivity;
    Timer::duration stillFor{};  // How long the loop meant to sleep before this frame.
    bool sceneChanged = false;
    bool eventsWaiting = false;  // A still sleep ended for them.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    std::atomic<bool> wakePending = false;
};

Host::Host(const WindowOptions& options) : loop(std::make_unique<Loop>(options, onPresented)) {}

Host::~Host() = default;

void Host::ProvideTo(Runtime& runtime) {
    loop->ProvideTo(runtime);
}

void Host::SetIcon(ui::Bitmap icon) {
    loop->SetIcon(std::move(icon));
}

void Host::Preload(std::vector<ReadyPicture> ready) {
    loop->Preload(std::move(ready));
}

void Host::Run(Runtime& runtime) {
    loop->Run(runtime);
}

void Host::Wake() {
    loop->Wake();
}

}  // namespace engine
