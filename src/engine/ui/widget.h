#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/scene_object.h"
#include "engine/ui/widget_options.h"

namespace ui {

// A handle to a rectangle on the canvas and to whatever it shows and does. The scene owns the
// widget; a handle is cheap to copy and tests false once the widget is gone. Every call on such a
// handle, or about a part that the widget lacks, does nothing and answers an empty value.
//
// A widget turns and scales about its centre. Later siblings are drawn over earlier ones, children
// over their parent. Sizes and positions are always up to date: reading one runs what layout it
// depends on.
class Widget {
public:
    Widget() = default;
    explicit Widget(engine::ObjectRef object) : object(std::move(object)) {}

    // An active, empty widget of 100 x 100 at the centre, over all other children.
    Widget AddChild(std::string name) const;

    // With all its children.
    void Destroy() const;

    explicit operator bool() const { return static_cast<bool>(object); }
    const engine::ObjectRef& Object() const { return object; }
    friend bool operator==(const Widget&, const Widget&) = default;

    // The tree.

    std::string Name() const;
    void SetName(std::string name) const;
    bool IsActive() const;  // Its own flag.
    bool IsShown() const;   // It and all its ancestors are active.
    void SetActive(bool active) const;
    Widget Parent() const;
    void SetParent(const Widget& parent, Keep keep) const;  // Becomes the last child.
    int ChildCount() const;
    Widget Child(int index) const;
    std::vector<Widget> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index) const;
    void BringToFront() const;  // Makes it the last sibling.

    // The first shown widget at or below this one, in drawing order, for tests and tools.
    Widget FindShown(const std::function<bool(const Widget&)>& matches) const;
    Widget FindShown(std::string_view name) const;

    // The rectangle.

    Vec2 Size() const;
    void SetSize(Vec2 size) const;  // On a stretched axis: what is added to the anchors' span.
    void SetAnchors(const Anchors& anchors) const;  // Keeps the anchored position.
    Vec2 AnchoredPosition() const;                  // Of its centre, from its anchor.
    void SetAnchoredPosition(Vec2 position) const;
    Vec2 LocalPosition() const;  // Of its centre, from its parent's centre.
    void SetLocalPosition(Vec2 position) const;
    Vec2 CanvasPosition() const;  // Of its centre, from the centre of the canvas.
    void SetCanvasPosition(Vec2 position) const;
    Rotation LocalRotation() const;
    void SetLocalRotation(Rotation rotation) const;
    void SetAngle(float degrees) const;
    void Rotate(float degrees) const;
    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 scale) const;
    Affine ToCanvas() const;  // From its own plane, in which it is centred on the origin.

    // What it shows: an image or a text. Every shown image takes taps, a transparent one too.

    void AddImage(Sprite sprite, ImageMode mode = ImageMode::Sliced) const;
    bool HasImage() const;
    Sprite GetSprite() const;
    void SetSprite(Sprite sprite) const;
    void SetImageMode(ImageMode mode) const;
    float Fill() const;
    void SetFill(float amount) const;  // Clamped to 0..1.

    void AddText(std::string text, TextStyle style) const;  // Replaces any earlier text and style.
    bool HasText() const;
    std::string Text() const;
    void SetText(std::string text) const;  // UTF-8 in reading order.
    TextStyle GetTextStyle() const;
    void SetTextStyle(TextStyle style) const;

    Color GetColor() const;  // Of its image or text; children keep their own.
    void SetColor(Color color) const;

    // Its children show only inside the shape and fill of its image, and take taps only inside its
    // rectangle.
    void AddMask(MaskPicture picture) const;

    void AddConfetti(ConfettiStyle style = {}) const;
    void PlayConfetti() const;  // Starts afresh.
    bool IsConfettiPlaying() const;

    // Layout.

    void SetStack(const Stack& stack) const;  // Makes it a layout group, or changes the group.
    void SetStackSpacing(float spacing) const;
    void SetStackPadding(const Insets& padding) const;
    void SetFit(Fit width, Fit height) const;
    void SetMinimumSize(Vec2 size) const;  // What a stack or a fit gives it at least.

    // Buttons. A click goes to the nearest button at or above the image that was tapped.

    void AddButton(std::function<void()> onClick) const;
    bool HasButton() const;

    // A button that is not interactable is greyed out and swallows its clicks.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) const;

    // A button whose click is switched off looks and acts like a plain image.
    bool IsClickEnabled() const;
    void SetClickEnabled(bool enabled) const;

    void SetButtonTinted(bool tinted) const;  // False: no pressed and no greyed-out look.

    // Replaces earlier handlers. They also hear of presses and drags on its children.
    void SetPointerHandlers(PointerHandlers handlers) const;

    // Scroll views. Dragging or the wheel over it moves `content`, one of its children. It clips
    // only when it also has a mask.

    void AddScrollView(const Widget& content, const ScrollOptions& options = {}) const;
    ScrollOptions GetScrollOptions() const;
    void SetScrollOptions(const ScrollOptions& options) const;

    // Whether a drag that begins on it moves it: a scroll view, a slider, or a widget that hears of
    // drags.
    bool TakesDrags() const;

    // 0 where the view shows the content's left or bottom edge, 1 at the right or top edge.
    Vec2 ScrollShare() const;

    // Called with the share when the user takes hold of the content, and whenever the user or the
    // glide after a drag has moved it.
    void OnScrolled(std::function<void(Vec2)> handler) const;

    // Sliders.

    // Builds the children "Track", "Fill" and "Knob".
    void AddSlider(const SliderOptions& options) const;

    // A slider from 0 at the bottom to 1 at the top whose knob is `knob`, a widget below it.
    void AddScrollBar(const Widget& knob) const;

    void SetSliderMax(float max) const;
    float SliderValue() const;
    void SetSliderValue(float value) const;

    // Called whenever the value becomes another one, through the user or a setter.
    void OnSliderChanged(std::function<void(float)> handler) const;

    // Input fields. A tap gives it the keyboard, and what is typed becomes the text of `label`.
    // `placeholder` shows while that is empty.
    void AddInputField(const Widget& label, const Widget& placeholder) const;

private:
    engine::ObjectRef object;
};

}  // namespace ui

template <>
struct std::hash<ui::Widget> {
    std::size_t operator()(const ui::Widget& widget) const {
        return std::hash<engine::ObjectRef>{}(widget.Object());
    }
};
