/*
 * Runs the whole app for one simulated player, with files, hardware and network port that belong
 * to the device or the world. Start builds the app on them, and Kill or a quit in RunFrame takes
 * it away while they stay. Actions that wait go through the world, which steps until a condition
 * holds. Identifiers and app seeds are drawn from a generator that the world seeds, so the order
 * of those draws has to stay the same for a run to repeat.
 */
#include "sim/device.h"

#include <fmt/core.h>

#include <cmath>

#include "app/app.h"
#include "app/asset_folder.h"
#include "engine/host/offscreen.h"
#include "engine/ui/canvas.h"
#include "platform/device/device_identity.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::Screens;

// Long enough for a screen's entry animation and the server's answers to it.
constexpr double kSecondsToSettle = 1;

// A label takes no taps, so a tap on it is one on the button that holds it.
ui::Widget ButtonOf(ui::Widget widget) {
    while (widget && !widget.HasButton()) widget = widget.Parent();
    // Empty when neither the widget nor anything above it has a button.
    return widget;
}

}  // namespace

// Loaded at a thread's first call. The reference lasts as long as that thread.
const baloot::Catalogue& GameCatalogue() {
    // Fonts and pictures fill their caches as they are used, so threads do not share them.
    thread_local const baloot::Catalogue catalogue = baloot::Catalogue::Load(baloot::AssetFolder());
    return catalogue;
}

Device::Device(World& world, baloot::Settings settings)
    : world(world),
      settings(std::move(settings)),
      random(world.GetRandom().Bits()),
      port(world.GetNetwork().AddPort()) {
    // The app would draw its identifier from the secure source, which no seed can repeat.
    std::string identifier = fmt::format("{:016x}", random.Bits());
    // Two draws of 16 padded hex digits make 32. The file must be in place before Start, so that
    // the app finds it.
    identifier += fmt::format("{:016x}", random.Bits());
    files.files[platform::DeviceIdentity::kFile].assign(identifier.begin(), identifier.end());
    Start();
}

// Defined here because App is an incomplete type in the header, and unique_ptr needs the whole
// type to delete it.
Device::~Device() = default;

void Device::Start() {
    if (IsRunning()) return;
    // New for each run, so that an earlier run's quit flag and requests do not carry over. It must
    // exist before the app, whose host comes from it.
    hardware = std::make_unique<engine::HeadlessDevice>();
    hardware->aspectRatio = world.Options().aspectRatio;
    const baloot::Seams seams{
        .clock = world.GetClock(),
        .files = files,
        .seed = random.Bits(),
        .provideHost = [this](engine::Runtime& runtime) { hardware->ProvideTo(runtime); },
        .links = links,
        .server = Network::Address(),
        .transport = port,
        .http = port,
    };
    app = std::make_unique<baloot::App>(seams, GameCatalogue(), settings);
    recording = GetRuntime().GetScheduler().onFailure.Subscribe(
        [this](const std::string& message) { failures.push_back(message); });
    // RunFrame adds up time even while no app runs; the first frame must not receive it.
    sinceLastFrame = 0;
    onStarted.Raise();
}

// Unlike a quit, this does not call Save, so the next start finds just what the app had already
// written.
void Device::Kill() {
    port.Drop();
    app.reset();
}

void Device::Restart() {
    Kill();
    Start();
}

void Device::RunFrame(float seconds) {
    // Time is counted before the early return. After ten paused frames of 0.1 seconds, the next
    // frame lasts 1.1.
    sinceLastFrame += seconds;
    if (!IsRunning() || paused) return;
    GetRuntime().RunFrame(std::exchange(sinceLastFrame, 0.0F));
    // Looked at once the frame has returned, so the app is not destroyed inside its own call.
    if (hardware->hasQuit) {
        app->Save();
        app.reset();
    }
}

// The other accessors come through here, so using them without an app throws a Failure instead of
// following a null pointer.
engine::Runtime& Device::GetRuntime() const {
    if (!IsRunning()) throw Failure("the app is not running");
    return app->GetRuntime();
}

baloot::UIManager& Device::Shell() const {
    return GetRuntime().Use<baloot::UIManager>();
}

// Lets the Get template in the header work while UIManager is only declared there.
engine::Component& Device::ShellComponent() const {
    return Shell();
}

baloot::PlayerData& Device::Record() const {
    return GetRuntime().Use<baloot::PlayerData>();
}

ui::Canvas& Device::GetCanvas() const {
    return GetRuntime().Use<ui::Canvas>();
}

bool Device::IsShown(Screens screen) const {
    return IsRunning() && Shell().IsShown(screen);
}

ui::Widget Device::FindShown(const Matcher& matches) const {
    // Find, not Use, because there is no canvas before the first frame.
    const ui::Canvas* canvas = IsRunning() ? GetRuntime().Find<ui::Canvas>() : nullptr;
    return canvas != nullptr ? canvas->Root().FindShown(matches) : ui::Widget();
}

ui::Widget Device::Find(std::string_view name) const {
    return FindShown([name](const ui::Widget& widget) { return widget.Name() == name; });
}

ui::Widget Device::FindText(std::string_view text) const {
    return FindShown(
        [text](const ui::Widget& widget) { return widget.HasText() && widget.Text() == text; });
}

bool Device::CanTap(const ui::Widget& widget) const {
    const ui::Widget button = ButtonOf(widget);
    if (!IsRunning() || paused || !button.IsInteractable() || !button.IsClickEnabled())
        return false;
    // The button must also be what a tap at its visible point would hit, so one that is covered by
    // another fails.
    const auto point = GetCanvas().VisiblePoint(button);
    return point && GetCanvas().ButtonAt(*point) == button;
}

std::string Device::Describe() const {
    std::string names;
    // Everything matches, so this is the first shown widget, whose children are taken as the
    // screens.
    const ui::Widget canvas = FindShown([](const ui::Widget&) { return true; });
    for (const ui::Widget& root : canvas.Children()) {
        if (root.IsActive()) names += (names.empty() ? "" : ", ") + root.Name();
    }
    return names.empty() ? "nothing" : names;
}

bool Device::TryTap(const ui::Widget& widget) {
    return CanTap(widget) && GetCanvas().Tap(ButtonOf(widget));
}

void Device::PressBack() {
    if (IsRunning()) hardware->PressBackKey();
}

void Device::TapWhenReady(const std::string& what, const Matcher& matches) {
    // Both tests belong to the search, so a covered widget of the same name does not hide one that
    // can be tapped.
    const auto tappable = [&](const ui::Widget& each) { return matches(each) && CanTap(each); };
    // The search is repeated at each try, since the widget may appear later, and the tap follows
    // in the same try, before a frame can change anything.
    world.WaitUntil("a tap on " + what, [&] { return TryTap(FindShown(tappable)); });
    world.Step();
}

void Device::Tap(const ui::Widget& widget) {
    TapWhenReady(widget.Name(), [&widget](const ui::Widget& each) { return each == widget; });
}

void Device::Tap(const std::string& name) {
    TapWhenReady(name, [&name](const ui::Widget& each) { return each.Name() == name; });
}

void Device::TapText(const std::string& text) {
    TapWhenReady(text, [&text](const ui::Widget& each) { return each.Text() == text; });
}

void Device::Drag(ui::Vec2 from, ui::Vec2 to, float seconds) {
    // Rounded up, so 0.25 seconds at 0.1 a frame gives three moves, at one third, two thirds and
    // the end. Zero seconds gives a press and a release without moves.
    const float steps = std::ceil(seconds / world.Options().frameTime);
    GetCanvas().Press(from);
    for (int step = 1; step <= static_cast<int>(steps); ++step) {
        GetCanvas().Move(from + (to - from) * (static_cast<float>(step) / steps));
        world.Step();
    }
    GetCanvas().Release(to);
    world.Step();
}

void Device::Type(std::string_view text) {
    GetCanvas().Type(text);
    world.Step();
}

void Device::WaitFor(Screens screen, double seconds) {
    world.WaitUntil(
        fmt::format("screen {}", static_cast<int>(screen)), [&] { return IsShown(screen); },
        seconds);
}

// An app that is not running counts as hidden too.
void Device::WaitUntilHidden(Screens screen, double seconds) {
    world.WaitUntil(
        fmt::format("screen {} to go", static_cast<int>(screen)), [&] { return !IsShown(screen); },
        seconds);
}

void Device::SignIn() {
    // A player who is already signed in gets no guest button to wait for.
    if (!Record().IsLoggedInAsGuest() && !Record().IsLoggedInAsSocial()) Tap("guestLogin");
    world.WaitUntil("the home screen",
                    [this] { return IsShown(Screens::HOME) && !IsShown(Screens::BUSY); });
    world.Advance(kSecondsToSettle);
}

void Device::Screenshot(engine::Offscreen& screen, const std::string& path) const {
    screen.WritePng(GetCanvas(), path);
}

}  // namespace sim
