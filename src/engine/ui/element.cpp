/*
 * Reports changes to the runtime, and finds an element's size and place by climbing its parents.
 */
#include "engine/ui/element.h"

#include "engine/runtime/runtime.h"

namespace ui {

Element* Element::Change(const Widget& widget) {
    Element* element = Of(widget);
    if (element != nullptr) element->MarkChanged();
    return element;
}

void Element::MarkChanged() const {
    Object().GetRuntime().MarkSceneChanged();
}

Vec2 Element::ParentSize() const {
    const Element* parent = Parent();
    if (parent == nullptr) return kZero;
    // Equal anchors span nothing, so the size is `extraSize` whatever lies above and the climb can
    // stop.
    return parent->anchors.min == parent->anchors.max ? parent->extraSize : parent->Size();
}

Affine Element::ToCanvas() const {
    const Element* parent = Parent();
    return parent != nullptr ? parent->ToCanvas() * ToParent(ParentSize()) : ToParent(kZero);
}

}  // namespace ui
