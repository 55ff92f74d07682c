#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/ui/widget.h"
#include "shell/widgets/placement.h"

namespace baloot {

struct ButtonOptions {
    // A button is made with an empty label as its first child, for CreateText to fill in.
    bool keepText = true;
    bool resizeToText = false;
};

struct TextOptions {
    // The catalogue's text font when empty.
    ui::Font font{};
    bool resizeTextForBestFit = true;
    // Which child of a button is its label.
    int childIndex = 0;
};

// The widget factory, from which every screen is built, and the source of all input events. It
// stands beside a SkinManager. The scene owns what it makes.
class GUIBaseClass : public engine::Component {
public:
    // The canvas is this wide on every screen; its height follows the screen's shape.
    static constexpr float width = 1200;

    using Component::Component;

    // Every listener hears of every widget, and acts only on its own.
    engine::Event<ui::Widget> onButtonClickListener;
    engine::Event<ui::Widget, std::string> onButtonClickCallBackEvent;
    engine::Event<ui::Widget, std::string, std::string> onChallengeButtonCallBackEvent;
    engine::Event<ui::Widget> onEventTriggerDownListener;
    engine::Event<ui::Widget> onEventTriggerUpListener;
    engine::Event<ui::Widget> onEventTriggerBeginDragListener;
    engine::Event<ui::Widget> onEventTriggerEndDragListener;
    engine::Event<ui::Widget> onRaycastHitListener;

    // Comes before everything else. The canvas is all that drawing and input need.
    void Init() { CreateCanvas(); }
    ui::Widget UICanvas() const { return canvas; }

    // Covers the whole canvas; the picture keeps its shape, and what is too wide or too tall for
    // the screen is cut off.
    ui::Widget CreatePanel(ui::Sprite bgSprite, std::string name,
                           ui::Color color = ui::kBlack) const;
    ui::Widget CreateImage(ui::Sprite bgSprite, std::string name, const ui::Widget& parent,
                           const Placement& placement = {}, bool resizeToChild = false) const;

    // A click raises onButtonClickListener with the button.
    ui::Widget CreateButton(ui::Sprite bgSprite, std::string name, const ui::Widget& parent,
                            const Placement& placement, const ButtonOptions& options = {});
    // A click raises onButtonClickCallBackEvent with the source, or else the button, and the data.
    ui::Widget CreateButton(ui::Sprite bgSprite, std::string callBackIndex, std::string name,
                            const ui::Widget& parent, const Placement& placement,
                            const ui::Widget& source = {});
    // Likewise with onChallengeButtonCallBackEvent and the two ids.
    ui::Widget ChallengeButton(ui::Sprite bgSprite, std::string backendId, std::string socialId,
                               std::string name, const ui::Widget& parent,
                               const Placement& placement, const ui::Widget& source = {});

    // Shows its own name. On a button it fills in the button's label instead of adding a child.
    ui::Widget CreateText(const std::string& name, const ui::Widget& parent,
                          const Placement& placement = {}, int fontSize = 22,
                          textalign talign = textalign::Middle,
                          const TextOptions& options = {}) const;

    // Whole numbers from 0 to 100, from right to left.
    ui::Widget CreateSlider(std::string name, const ui::Widget& parent,
                            ui::Sprite backgroundTexture, ui::Sprite fillTexture,
                            ui::Sprite knobeTexture, const Placement& placement) const;
    ui::Widget CreateInputField(std::string name, const ui::Widget& parent,
                                const Placement& placement = {}, int fontSize = 22,
                                ui::Color textColor = ui::kBlack) const;
    ui::Widget CreateScrollBar(const ui::Widget& parent, ui::Vec2 position = {},
                               ui::Vec2 size = {150, 20}, ui::Color baseColor = ui::kBlack,
                               ui::Color handleColor = ui::kWhite) const;

    // A plain rectangle that belongs to no screen.
    ui::Widget CreateQuad(ui::Vec2 size = {10, 10}, ui::Vec2 position = {}, float degrees = 0);
    // Raises onRaycastHitListener with the quad, if any, on which a press began in this frame.
    void Refresh() const;

    // Makes the panel a scroll view along one axis and answers its content.
    static ui::Widget CreateScrollableContent(std::string name, const ui::Widget& panel,
                                              alignment align, ui::Vec2 size, bool addLayoutGroup,
                                              bool horizontalScrollable);
    // The minimum sizes are cut to whole numbers.
    static void MakeItemScrollable(const ui::Widget& go, float minWidth = 75, float minHeight = 75);
    static void AddHorizontalLayoutGroup(const ui::Widget& go, float spacing = 0,
                                         const ui::Insets& padding = {});
    static void AddVerticalLayoutGroup(const ui::Widget& go, float spacing = 0,
                                       const ui::Insets& padding = {});
    static void AddContentSizeFitter(const ui::Widget& go);

    // The trigger events carry the widget that was prepared.
    void AddPointerEventTrigger(const ui::Widget& go);
    void AddDragEventTrigger(const ui::Widget& go);

    // Also puts the widget's centre on the anchor.
    static void Set_Anchor_Preset(alignment align, const ui::Widget& rt);
    // Throws std::invalid_argument unless the text begins with RRGGBB.
    static ui::Color HexToColor(std::string_view hex);

private:
    void CreateCanvas();
    ui::Widget CreateLabelledImage(ui::Sprite bgSprite, std::string name, const ui::Widget& parent,
                                   const Placement& placement) const;

    ui::Widget canvas;
    std::vector<ui::Widget> quads;
};

}  // namespace baloot
