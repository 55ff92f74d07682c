/*
 * Builds the widgets that screens consist of and turns input on them into events of this object.
 * CreateCanvas has to run before CreatePanel and CreateQuad, which hang their widgets on the
 * canvas. The builders share Place for anchors, size, position and colour, and the three kinds of
 * button start from CreateLabelledImage. Clicks, presses and drags are reported by handlers on the
 * widgets, whereas presses on quads are found by Refresh.
 */
#include "shell/widgets/gui_base_class.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/foundations/constants.h"
#include "core/foundations/lists.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device.h"
#include "shell/catalogue/skin_manager.h"

namespace baloot {
namespace {

// The anchors must come first: Set_Anchor_Preset also sets the position to zero and would wipe out
// the one from the placement.
void Place(const ui::Widget& widget, const Placement& placement) {
    GUIBaseClass::Set_Anchor_Preset(placement.align, widget);
    widget.SetSize(placement.size);
    widget.SetAnchoredPosition(placement.position);
    widget.SetColor(placement.color);
}

void WrapAroundChildren(const ui::Widget& widget, float spacing, const ui::Insets& padding) {
    GUIBaseClass::AddHorizontalLayoutGroup(widget, spacing, padding);
    // From here on the children decide the size, and the one given in the placement no longer
    // holds.
    widget.SetFit(ui::Fit::Preferred, ui::Fit::Preferred);
}

ui::TextAlign Convert(textalign talign) {
    // The value of textalign is used as an index, so its order has to stay left, centre, right. A
    // value outside the three makes at() throw std::out_of_range.
    constexpr std::array kAligns{ui::TextAlign::Left, ui::TextAlign::Centre, ui::TextAlign::Right};
    return kAligns.at(static_cast<std::size_t>(talign));
}

}  // namespace

void GUIBaseClass::CreateCanvas() {
    // The width is fixed and the height follows the device: a width of 1000 at an aspect ratio of
    // 0.5 gives a height of 2000.
    const ui::Vec2 size{width, width / Use<engine::DeviceControls>().AspectRatio()};
    canvas = GetRuntime().Scene().CreateChild("UICanvas").Add<ui::Canvas>(size).Root();
}

ui::Widget GUIBaseClass::CreatePanel(ui::Sprite bgSprite, std::string name, ui::Color color) const {
    ui::Widget panel = canvas.AddChild(std::move(name));
    panel.AddImage(std::move(bgSprite), ui::ImageMode::Covered);
    // The anchors span the parent here, so a size of zero means the full size of the canvas.
    Place(panel, {alignment::StretchAll, ui::kZero, ui::kZero, color});
    return panel;
}

ui::Widget GUIBaseClass::CreateImage(ui::Sprite bgSprite, std::string name,
                                     const ui::Widget& parent, const Placement& placement,
                                     bool resizeToChild) const {
    ui::Widget image = parent.AddChild(std::move(name));
    image.AddImage(std::move(bgSprite));
    Place(image, placement);
    if (resizeToChild) {
        // Both measures are cut to whole units, so 12.8 becomes 12. The gap serves between the
        // children and also as the last two paddings.
        const float gap = std::trunc(Shared<Constants>().widths[2]);
        const float side = std::trunc(Shared<Constants>().widths[4]);
        WrapAroundChildren(image, gap, {side, side, gap, gap});
    }
    return image;
}

ui::Widget GUIBaseClass::CreateLabelledImage(ui::Sprite bgSprite, std::string name,
                                             const ui::Widget& parent,
                                             const Placement& placement) const {
    ui::Widget image = CreateImage(std::move(bgSprite), std::move(name), parent, placement);
    // The label has to be the first child, because CreateButton looks for it there. CreateText
    // hands the name to AddText as well, which is why the text is then emptied.
    CreateText("Text", image, {alignment::StretchAll, ui::kZero}).SetText("");
    return image;
}

ui::Widget GUIBaseClass::CreateButton(ui::Sprite bgSprite, std::string name,
                                      const ui::Widget& parent, const Placement& placement,
                                      const ButtonOptions& options) {
    ui::Widget button =
        CreateLabelledImage(std::move(bgSprite), std::move(name), parent, placement);
    // The handler holds this object's address and its own copy of the widget handle. The object
    // therefore has to outlive its buttons, here and in the other handlers below.
    button.AddButton([this, button] { onButtonClickListener.Raise(button); });
    // Child 0 is the label that CreateLabelledImage has just added; nothing else may be put into
    // the button before this line.
    if (!options.keepText) button.Child(0).Destroy();
    if (options.resizeToText) {
        // Wrapping comes last, so that the button fits the children it ends up with.
        constexpr float kGap = 10;
        WrapAroundChildren(button, kGap, {kGap, kGap, kGap, kGap});
    }
    return button;
}

ui::Widget GUIBaseClass::CreateButton(ui::Sprite bgSprite, std::string callBackIndex,
                                      std::string name, const ui::Widget& parent,
                                      const Placement& placement, const ui::Widget& source) {
    ui::Widget button =
        CreateLabelledImage(std::move(bgSprite), std::move(name), parent, placement);
    // The event names source as its sender if there is one, otherwise the button itself. Both the
    // sender and the data are stored in the handler, so the caller's arguments need not live on.
    button.AddButton([this, sender = source ? source : button, data = std::move(callBackIndex)] {
        onButtonClickCallBackEvent.Raise(sender, data);
    });
    return button;
}

ui::Widget GUIBaseClass::ChallengeButton(ui::Sprite bgSprite, std::string backendId,
                                         std::string socialId, std::string name,
                                         const ui::Widget& parent, const Placement& placement,
                                         const ui::Widget& source) {
    ui::Widget button =
        CreateLabelledImage(std::move(bgSprite), std::move(name), parent, placement);
    // Works like the button with callback data, except that two ids travel with the click. They
    // are fixed when the button is made.
    button.AddButton([this, sender = source ? source : button, backendId = std::move(backendId),
                      socialId = std::move(socialId)] {
        onChallengeButtonCallBackEvent.Raise(sender, backendId, socialId);
    });
    return button;
}

ui::Widget GUIBaseClass::CreateText(const std::string& name, const ui::Widget& parent,
                                    const Placement& placement, int fontSize, textalign talign,
                                    const TextOptions& options) const {
    ui::Widget text = parent.Child(options.childIndex);
    // On a button, an existing text at childIndex is restyled instead of getting a second one on
    // top. On any other parent a new child is added. CreateLabelledImage calls this before
    // AddButton, so its label is a new child.
    if (!parent.HasButton() || !text.HasText()) text = parent.AddChild(name);
    // Without a font in the options, the first one in SkinManager is used, so that list must not
    // be empty.
    text.AddText(name, {.font = options.font ? options.font : Sibling<SkinManager>().fonts.front(),
                        .size = static_cast<float>(fontSize),
                        .align = Convert(talign),
                        .shrinkToFit = options.resizeTextForBestFit});
    Place(text, placement);
    return text;
}

ui::Widget GUIBaseClass::CreateSlider(std::string name, const ui::Widget& parent,
                                      ui::Sprite backgroundTexture, ui::Sprite fillTexture,
                                      ui::Sprite knobeTexture, const Placement& placement) const {
    ui::Widget slider = parent.AddChild(std::move(name));
    Place(slider, placement);
    slider.AddSlider({.track = std::move(backgroundTexture),
                      .fill = std::move(fillTexture),
                      .knob = std::move(knobeTexture),
                      .knobLength = placement.size.x / 6,
                      .direction = ui::SlideDirection::RightToLeft,
                      .max = 100,
                      .wholeNumbers = true});
    return slider;
}

ui::Widget GUIBaseClass::CreateInputField(std::string name, const ui::Widget& parent,
                                          const Placement& placement, int fontSize,
                                          ui::Color textColor) const {
    constexpr ui::Color kHintColor{0.6F, 0.6F, 0.6F, 1};
    ui::Widget field = CreateImage({}, std::move(name), parent, placement);
    const ui::Widget hint =
        CreateText("username", field, {.size = placement.size, .color = kHintColor}, fontSize);
    // The field is not a button, so CreateText adds this as a second child and does not reuse the
    // hint that was made just before.
    const ui::Widget label =
        CreateText("", field, {.size = placement.size, .color = textColor}, fontSize);
    field.AddInputField(label, hint);
    return field;
}

ui::Widget GUIBaseClass::CreateScrollBar(const ui::Widget& parent, ui::Vec2 position, ui::Vec2 size,
                                         ui::Color baseColor, ui::Color handleColor) const {
    ui::Widget bar =
        CreateImage({}, "ScrollBar", parent, {alignment::MiddleCenter, size, position, baseColor});
    const ui::Widget area = bar.AddChild("SlingArea");
    // A negative size under StretchAll makes the area smaller than the bar: a bar of 200 by 20
    // leaves 195 by 15 for the handle to move in.
    Place(area, {alignment::StretchAll, {-5, -5}});
    bar.AddScrollBar(CreateImage({}, "Handle", area, {.size = ui::kZero, .color = handleColor}));
    return bar;
}

ui::Widget GUIBaseClass::CreateQuad(ui::Vec2 size, ui::Vec2 position, float degrees) {
    ui::Widget quad = CreateImage({}, "Quad", canvas, {.size = size, .position = position});
    quad.SetAngle(degrees);
    // A quad has no button handler. Being in this list is what lets Refresh report presses on it.
    quads.push_back(quad);
    return quad;
}

// Has to run in every frame, since a press is only known in the frame in which it happens. Just
// the image found at that point is compared with the quads, so a press that lands on another image
// raises nothing.
void GUIBaseClass::Refresh() const {
    const auto& input = Use<ui::Canvas>();
    const std::optional<ui::Vec2> press = input.PressOfThisFrame();
    if (!press) return;
    const ui::Widget hit = input.ImageAt(*press);
    if (Contains(quads, hit)) onRaycastHitListener.Raise(hit);
}

ui::Widget GUIBaseClass::CreateScrollableContent(std::string name, const ui::Widget& panel,
                                                 alignment align, ui::Vec2 size,
                                                 bool addLayoutGroup, bool horizontalScrollable) {
    ui::Widget content = panel.AddChild(std::move(name));
    Place(content, {align, size});
    if (addLayoutGroup) {
        content.SetStack({horizontalScrollable ? ui::Axis::Horizontal : ui::Axis::Vertical});
    }
    // The panel is the view and the content moves inside it, along one axis only:
    // horizontalScrollable turns one direction on and the other off.
    panel.AddScrollView(content,
                        {.horizontal = horizontalScrollable, .vertical = !horizontalScrollable});
    AddContentSizeFitter(content);
    return content;
}

void GUIBaseClass::MakeItemScrollable(const ui::Widget& go, float minWidth, float minHeight) {
    // AddContentSizeFitter makes content follow minimum sizes, so an item in such a list needs one
    // to claim its room. Fractions are dropped, as in CreateImage.
    go.SetMinimumSize({std::trunc(minWidth), std::trunc(minHeight)});
}

void GUIBaseClass::AddHorizontalLayoutGroup(const ui::Widget& go, float spacing,
                                            const ui::Insets& padding) {
    go.SetStack({ui::Axis::Horizontal, spacing, padding});
}

void GUIBaseClass::AddVerticalLayoutGroup(const ui::Widget& go, float spacing,
                                          const ui::Insets& padding) {
    go.SetStack({ui::Axis::Vertical, spacing, padding});
}

void GUIBaseClass::AddContentSizeFitter(const ui::Widget& go) {
    // One axis keeps the size that it was given, while the other follows the minimum size of what
    // is inside.
    go.SetFit(ui::Fit::None, ui::Fit::Minimum);
}

void GUIBaseClass::AddPointerEventTrigger(const ui::Widget& go) {
    // Press and release are separate events, each with the widget, and they need no call per frame
    // as the quads do.
    go.SetPointerHandlers({.onPress = [this, go] { onEventTriggerDownListener.Raise(go); },
                           .onRelease = [this, go] { onEventTriggerUpListener.Raise(go); }});
}

void GUIBaseClass::AddDragEventTrigger(const ui::Widget& go) {
    // Only the beginning and the end of a drag are reported, not the movement between them.
    go.SetPointerHandlers({.onDragBegin = [this, go] { onEventTriggerBeginDragListener.Raise(go); },
                           .onDragEnd = [this, go] { onEventTriggerEndDragListener.Raise(go); }});
}

void GUIBaseClass::Set_Anchor_Preset(alignment align, const ui::Widget& rt) {
    rt.SetAnchors(AnchorsOf(align));
    // An offset from an earlier anchor would mean another place under the new one, so it is
    // cleared. Callers set their own position afterwards.
    rt.SetAnchoredPosition(ui::kZero);
}

// Takes six hexadecimal digits in either case, without a prefix, and ignores what follows them:
// both FF8000 and FF8000CC give 0xFF8000. Anything else throws std::invalid_argument.
ui::Color GUIBaseClass::HexToColor(std::string_view hex) {
    constexpr std::size_t kDigits = 6;
    const std::string_view digits = hex.substr(0, kDigits);
    std::uint32_t rgb = 0;
    const char* end = std::from_chars(digits.begin(), digits.end(), rgb, 16).ptr;
    // FFF fails on its length. #FF800 has six characters, but parsing stops at the first, so end
    // falls short of the last digit.
    if (digits.size() < kDigits || end != digits.end()) {
        throw std::invalid_argument("not a colour: " + std::string(hex));
    }
    return ui::Color::FromRgb(rgb);
}

}  // namespace baloot
