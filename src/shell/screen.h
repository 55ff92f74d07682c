#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "core/foundations/constants.h"
#include "engine/runtime/component.h"
#include "engine/ui/widget.h"
#include "services/screen_ids.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {

class BackendManager;
class PlayerData;
class UIManager;

// What every screen does alike. A screen is a component beside UIManager that builds its widgets
// the first time it is opened and keeps them from then on. Its routines belong to the component, so
// hiding the root does not stop them.
class Screen : public engine::Component {
public:
    Screen(engine::SceneObject& object, Screens id);

    Screens Id() const { return id; }
    // Empty until the first opening.
    const ui::Widget& Root() const { return root; }
    bool IsShown() const { return root.IsActive(); }

    // Builds the screen if need be, shows the root and calls OnOpened. The screen stack is
    // UIManager's business: use its openers.
    void Open();
    // The shell's openers do nothing while this is false.
    virtual bool CanOpen() const { return true; }
    void SetInactive();
    // Takes this screen off the stack, with its animation. Made for close buttons.
    void Close();
    // Asks before the user leaves a screen that has nothing behind it: by default, whether to quit.
    virtual void BackButtonConfirm();
    // While this is true, the back key calls BackButtonConfirm instead of closing the screen.
    virtual bool AsksOnBack() const { return false; }

    // Short ways to what screens are built from. They are public for a screen's helper classes.
    UIManager& Shell() const;
    GUIBaseClass& Gui() const;
    SkinManager& Skin() const;
    PlayerData& Record() const;
    BackendManager& Backend() const;
    Constants& Grid() const { return grid; }
    float W(std::size_t percent) const { return grid.widths.at(percent); }
    float H(std::size_t percent) const { return grid.heights.at(percent); }
    int FontSize(std::size_t step) const { return grid.fontSize.at(step); }

    // Makes a label show a catalogue text, such as UiText::Ok, and follow the language.
    template <class TextIndex>
    void Localize(const ui::Widget& label, TextIndex text) const {
        Localize(label, Skin().Texts(text));
    }
    void Localize(const ui::Widget& label, const TextPair& texts) const;

    // A new label of that kind.
    template <class TextIndex>
    ui::Widget CreateLabel(TextIndex text, const ui::Widget& parent, const Placement& placement,
                           int fontSize, textalign talign = textalign::Middle) const {
        ui::Widget label = Gui().CreateText("label", parent, placement, fontSize, talign);
        Localize(label, text);
        return label;
    }

    // Binds a button made by the widget factory, replacing its earlier handler.
    void OnClick(const ui::Widget& button, std::function<void()> handler);

    // Scales a widget from `scale` to its full size with a bounce.
    void PopIn(const ui::Widget& widget, float scale = 1.1F, float seconds = 0.35F);
    // Shrinks a widget to nothing. Either tween ends an earlier one on the same widget.
    void PopOut(const ui::Widget& widget);

protected:
    // Called once. Begin with CreateRoot.
    virtual void Build() = 0;
    // Called at every opening, with the root built and shown.
    virtual void OnOpened() {}
    // The place for Listen: called when the component is enabled, long before it is built.
    virtual void Subscribe() {}
    // The screen came to the front of the stack. By default its root is shown.
    virtual void ScreenInAnimation(bool animation);
    // The screen left the stack. By default its root is hidden in the next frame.
    virtual void ScreenOutAnimation(bool animation);

    // A panel that covers the canvas with a picture.
    const ui::Widget& CreateRoot(const ui::Sprite& background, const std::string& name);
    // Called off when the screen is opened or comes to the front again.
    void HideAfter(float seconds);

private:
    void OnEnabled() final;
    void OnForeground(const ui::Widget& go, bool animation);
    void OnBackground(const ui::Widget& go, bool animation);
    void ButtonClickListener(const ui::Widget& go);
    void StartScaling(const ui::Widget& widget, engine::Routine tween);

    Screens id;
    Constants& grid;
    ui::Widget root;
    std::unordered_map<ui::Widget, std::function<void()>> clickHandlers;
    std::unordered_map<ui::Widget, engine::RoutineHandle> scalings;
    engine::RoutineHandle hiding;
};

}  // namespace baloot
