#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/runtime/scene_object.h"
#include "engine/ui/confetti.h"
#include "engine/ui/label.h"
#include "engine/ui/scroller.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"

// The state behind a Widget. Only the toolkit's own source files include this.

namespace ui {

struct Picture {
    Sprite sprite;
    ImageMode mode = ImageMode::Sliced;
    float fill = 1;
};

struct Clickable {
    std::function<void()> onClick;
    bool enabled = true;
    bool interactable = true;
    bool tinted = true;
    bool pressed = false;
};

struct TextEntry {
    Widget label;
    Widget placeholder;
};

struct Element final : engine::Attachment {
    using Attachment::Attachment;

    // Null for a widget that is gone.
    static Element* Of(const Widget& widget) { return Of(widget.Object().Get()); }
    static Element* Of(const engine::SceneObject* object) {
        return object != nullptr ? object->Find<Element>() : nullptr;
    }

    // Like Of, for a caller that is about to change how the widget looks.
    static Element* Change(const Widget& widget);

    Widget Handle() const { return Widget(Object()); }
    Element* Parent() const { return Of(Object().Parent()); }
    void MarkChanged() const;

    template <class Visit>
    void ForEachActiveChild(Visit visit) const {
        for (const engine::ObjectRef& child : Object().Children()) {
            Element* element = child->IsActive() ? Of(child.Get()) : nullptr;
            if (element != nullptr) visit(*element);
        }
    }

    // This element or its nearest ancestor that matches, or null.
    template <class Predicate>
    Element* Nearest(Predicate matches) {
        Element* element = this;
        while (element != nullptr && !matches(*element)) element = element->Parent();
        return element;
    }

    // These go by the values as they stand and run no layout.
    Vec2 SizeIn(Vec2 parentSize) const {
        return parentSize * (anchors.max - anchors.min) + extraSize;
    }
    Vec2 AnchorIn(Vec2 parentSize) const {
        return parentSize * (anchors.min + anchors.max - kOne) / 2;
    }
    Affine ToParent(Vec2 parentSize) const {
        return Affine::From(AnchorIn(parentSize) + anchoredPosition, rotation, scale);
    }
    Vec2 ParentSize() const;
    Vec2 Size() const { return SizeIn(ParentSize()); }
    Affine ToCanvas() const;

    bool TakesClicks() const { return button && button->enabled; }
    bool Scrolls() const { return scroller && scroller->CanScroll(); }
    // A drag that begins on it or on a child moves it, or tells it.
    bool TakesDrags() const {
        return slider || Scrolls() ||
               (pointerHandlers && (pointerHandlers->onDragBegin || pointerHandlers->onDragEnd));
    }

    Anchors anchors;
    Vec2 anchoredPosition;
    Vec2 extraSize{100, 100};  // Beyond the span of the anchors.
    Rotation rotation;
    Vec2 scale = kOne;

    Color color;
    std::optional<Picture> image;
    std::optional<MaskPicture> mask;
    std::unique_ptr<Label> label;
    std::unique_ptr<Confetti> confetti;

    std::optional<Stack> stack;
    Fit widthFit = Fit::None;
    Fit heightFit = Fit::None;
    Vec2 minimumSize;
    std::uint64_t laidOutRevision = 0;

    std::optional<Clickable> button;
    std::unique_ptr<PointerHandlers> pointerHandlers;
    std::unique_ptr<Scroller> scroller;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<TextEntry> entry;
};

// Calls a copy, because a handler may replace itself.
template <class... Args>
void Notify(std::function<void(Args...)> handler, Args... args) {
    if (handler) handler(args...);
}

}  // namespace ui
