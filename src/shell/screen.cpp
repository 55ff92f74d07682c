/*
 * Carries a screen from its first opening to its hiding. Open builds and shows it directly, while
 * the shell's stack events arrive in OnForeground and OnBackground, which start an animation only
 * for this screen's own root. A hiding can wait in `hiding`, and scaling tweens are kept by widget
 * in `scalings`, so that a later call can stop what an earlier one began.
 */
#include "shell/screen.h"

#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"
#include "shell/widgets/language_manager.h"

namespace baloot {
namespace {

constexpr float kPopOutFrom = 1.1F;
constexpr float kPopOutSeconds = 0.35F;

}  // namespace

// Keeps a reference to the shared sizes. UIManager calculates them on its first frame, so read
// them in Build or later, not in a constructor.
Screen::Screen(engine::SceneObject& object, Screens id)
    : Component(object), id(id), grid(Shared<Constants>()) {}

void Screen::Open() {
    // Build must set the root through CreateRoot: the lines below use it, and a filled root is
    // what keeps the next opening from building again.
    if (!root) Build();
    // A hiding still due from the last close would otherwise blank the screen just after it
    // reopens.
    hiding.Stop();
    root.SetActive(true);
    OnOpened();
}

void Screen::SetInactive() {
    // A tween shows its widget when it starts, which would undo the hiding of a root just opened.
    if (const auto scaling = scalings.extract(root)) {
        scaling.mapped().Stop();
        // The stopped tween may have left the root part-shrunk or at zero, and the next opening
        // need not animate it back.
        root.SetLocalScale(ui::kOne);
    }
    root.SetActive(false);
}

void Screen::BackButtonConfirm() {
    Shell().QuitButtonConfirm(root);
}

UIManager& Screen::Shell() const {
    return Sibling<UIManager>();
}

GUIBaseClass& Screen::Gui() const {
    return Sibling<GUIBaseClass>();
}

SkinManager& Screen::Skin() const {
    return Sibling<SkinManager>();
}

PlayerData& Screen::Record() const {
    return PlayerData::Instance(GetRuntime());
}

BackendManager& Screen::Backend() const {
    return BackendManager::Instance(GetRuntime());
}

void Screen::Localize(const ui::Widget& label, const TextPair& texts) const {
    LanguageManager::Instance(GetRuntime()).AddLanguageSupport(label, texts);
}

void Screen::OnClick(const ui::Widget& button, std::function<void()> handler) {
    std::erase_if(clickHandlers, [](const auto& entry) { return !entry.first; });
    clickHandlers[button] = std::move(handler);
}

void Screen::PopIn(const ui::Widget& widget, float scale, float seconds) {
    widget.SetLocalScale({scale, scale});
    const Tween grow{
        .toScale = ui::kOne, .duration = seconds, .overShoot = true, .fixTransform = true};
    StartScaling(widget, AnimationManager::TransformAnimation(widget, grow));
}

void Screen::PopOut(const ui::Widget& widget) {
    widget.SetLocalScale({kPopOutFrom, kPopOutFrom});
    const Tween shrink{.toScale = ui::kZero, .duration = kPopOutSeconds};
    StartScaling(widget, AnimationManager::TransformAnimation(widget, shrink));
}

void Screen::ScreenInAnimation(bool /*animation*/) {
    root.SetActive(true);
}

void Screen::ScreenOutAnimation(bool /*animation*/) {
    HideAfter(0);
}

const ui::Widget& Screen::CreateRoot(const ui::Sprite& background, const std::string& name) {
    root = Gui().CreatePanel(background, name, ui::kWhite);
    return root;
}

void Screen::HideAfter(float seconds) {
    // Leaves one hiding due at most, so the latest delay is the one that counts.
    hiding.Stop();
    hiding = CallLater(seconds, [this] { SetInactive(); });
}

void Screen::Close() {
    Shell().RemoveScreen(id, true);
}

void Screen::OnEnabled() {
    Shell().Register(*this);
    Listen(Shell().onScreenForgroundListener, &Screen::OnForeground);
    Listen(Shell().onScreenBackgroundListener, &Screen::OnBackground);
    Listen(Gui().onButtonClickListener, &Screen::ButtonClickListener);
    Subscribe();
}

void Screen::OnForeground(const ui::Widget& go, bool animation) {
    if (go != root) return;
    hiding.Stop();
    ScreenInAnimation(animation);
}

void Screen::OnBackground(const ui::Widget& go, bool animation) {
    if (go == root) ScreenOutAnimation(animation);
}

// The click event is shared by the screens, so a button that was bound by another one is simply
// not found here.
void Screen::ButtonClickListener(const ui::Widget& go) {
    const auto entry = clickHandlers.find(go);
    if (entry == clickHandlers.end()) return;
    const auto handler = entry->second;  // A copy, since the handler may bind its button anew.
    handler();
}

void Screen::StartScaling(const ui::Widget& widget, engine::Routine tween) {
    // Drops finished tweens, so that the map does not grow with widgets that were animated once.
    std::erase_if(scalings, [](const auto& entry) { return !entry.second.IsRunning(); });
    engine::RoutineHandle& scaling = scalings[widget];
    scaling.Stop();
    scaling = Run(std::move(tween));
}

}  // namespace baloot
