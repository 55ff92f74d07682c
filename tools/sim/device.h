#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundations/settings.h"
#include "engine/runtime/file_store.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/headless_device.h"
#include "engine/ui/widget.h"
#include "platform/device/link_opener.h"
#include "services/screen_ids.h"
#include "shell/catalogue/skin_manager.h"

namespace baloot {
class App;
class PlayerData;
class UIManager;
}  // namespace baloot

namespace engine {
class Offscreen;
}

namespace ui {
class Canvas;
}

namespace sim {

class NetworkPort;
class World;

// The game's content, loaded once for each thread.
const baloot::Catalogue& GameCatalogue();

// One player's device: the whole app on files in memory, and a finger. Taps go through the real hit
// test. What waits does so by stepping the whole world, and throws a Failure when it waits in vain.
// References into the app end when it is killed.
class Device {
public:
    // How many seconds a wait lasts unless it is told otherwise.
    static constexpr double kPatience = 30;

    // Use World::AddDevice.
    Device(World& world, baloot::Settings settings);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    // The app's life. Files, port and failures outlast it; an app that quits stops running.

    bool IsRunning() const { return app != nullptr; }
    void Start();
    // Ends the app without warning, as the system would.
    void Kill();
    void Restart();
    // A paused app gets no frames, and then one that is as long as the pause.
    void SetPaused(bool isPaused) { paused = isPaused; }
    bool IsPaused() const { return paused; }
    // Called by the world.
    void RunFrame(float seconds);
    // Raised by every start, before the app's first frame.
    engine::Event<> onStarted;

    World& GetWorld() const { return world; }
    NetworkPort& Port() const { return port; }
    engine::MemoryFileStore& Files() { return files; }
    // What this run of the app asked of the speaker and the vibrator.
    engine::HeadlessDevice& Hardware() const { return *hardware; }
    const std::vector<std::string>& OpenedLinks() const { return links.Opened(); }
    // As on a device with no browser, when false.
    void SetCanOpenLinks(bool can) { links.SetCanOpen(can); }
    const std::vector<std::string>& Failures() const { return failures; }

    // The running app.

    engine::Runtime& GetRuntime() const;
    baloot::UIManager& Shell() const;
    baloot::PlayerData& Record() const;
    // There is none before the first frame.
    ui::Canvas& GetCanvas() const;

    // A screen, or any other component of the game.
    template <class T>
    T& Get() const {
        return ShellComponent().Sibling<T>();
    }

    // A catalogue text, such as UiText::Yes, in the device's language.
    template <class TextIndex>
    std::string Text(TextIndex index) const {
        return Get<baloot::SkinManager>().Text(index);
    }

    // Looking. These answer false, or an empty widget, while the app is not running.

    bool IsShown(baloot::Screens screen) const;
    // The first shown widget with that name or that text, whether or not it is covered.
    ui::Widget Find(std::string_view name) const;
    ui::Widget FindText(std::string_view text) const;
    // Whether a finger can reach the widget's button now, and that button takes clicks.
    bool CanTap(const ui::Widget& widget) const;
    // The names of the shown screens, from the back to the front.
    std::string Describe() const;

    // Acting at once, without a frame.

    // False when CanTap is.
    bool TryTap(const ui::Widget& widget);
    void PressBack();

    // Acting like a player, who waits until it can be done. One frame follows.

    void Tap(const ui::Widget& widget);
    // Among widgets of one name or text, these take the one that can be tapped.
    void Tap(const std::string& name);
    void TapText(const std::string& text);
    // In canvas units from the centre, y up.
    void Drag(ui::Vec2 from, ui::Vec2 to, float seconds = 0.2F);
    void Type(std::string_view text);

    void WaitFor(baloot::Screens screen, double seconds = kPatience);
    void WaitUntilHidden(baloot::Screens screen, double seconds = kPatience);
    // Goes from the app's start, as a guest on a first run, to a home screen that is at rest.
    void SignIn();

    // Throws engine::FileError.
    void Screenshot(engine::Offscreen& screen, const std::string& path) const;

private:
    using Matcher = std::function<bool(const ui::Widget&)>;

    engine::Component& ShellComponent() const;
    ui::Widget FindShown(const Matcher& matches) const;
    void TapWhenReady(const std::string& what, const Matcher& matches);

    World& world;
    baloot::Settings settings;
    engine::Random random;
    NetworkPort& port;
    engine::MemoryFileStore files;
    platform::RecordingLinkOpener links;
    std::vector<std::string> failures;
    std::unique_ptr<engine::HeadlessDevice> hardware;
    std::unique_ptr<baloot::App> app;
    engine::Subscription recording;
    bool paused = false;
    float sinceLastFrame = 0;
};

}  // namespace sim
