/*
 * Lets widget handles build, order, search and rearrange the object tree. A handle may be empty,
 * in which case the methods do nothing or give an empty, false or zero answer. The delicate path
 * is SetParent, which measures the widget on the canvas, moves it and then works out local values
 * that look the same under the new parent.
 */
#include <algorithm>
#include <limits>

#include "engine/ui/element.h"
#include "engine/ui/widget.h"

namespace ui {
namespace {

// The turn and the stretch of a widget together with those of all its ancestors.
struct Pose {
    Rotation rotation;
    Vec2 scale = kOne;
};

// Multiplies from the element up to the root. A null element gives the default pose.
Pose PoseOnCanvas(const Element* element) {
    Pose pose;
    for (; element != nullptr; element = element->Parent()) {
        pose = {pose.rotation * element->rotation, pose.scale * element->scale};
    }
    return pose;
}

// A parent that is shrunk to nothing cannot be made up for, so the child keeps its own scale.
float ScaleUnder(float onCanvas, float parent, float own) {
    return parent != 0 ? onCanvas / parent : own;
}

// Must run after the move, because it measures the new parent. The negated z turns back by the
// parent's rotation, which leaves the turn that the element itself has to add.
void KeepPose(Element& element, const Pose& before) {
    const Pose parent = PoseOnCanvas(element.Parent());
    element.rotation = before.rotation * Rotation{-parent.rotation.z, parent.rotation.w};
    element.scale = {ScaleUnder(before.scale.x, parent.scale.x, element.scale.x),
                     ScaleUnder(before.scale.y, parent.scale.y, element.scale.y)};
}

}  // namespace

Widget Widget::AddChild(std::string name) const {
    if (!object) return {};
    return object->CreateChild(std::move(name)).Add<Element>().Handle();
}

void Widget::Destroy() const {
    if (object) object->Destroy();
}

std::string Widget::Name() const {
    return object ? object->Name() : std::string();
}

void Widget::SetName(std::string name) const {
    if (object) object->SetName(std::move(name));
}

bool Widget::IsActive() const {
    return object && object->IsActive();
}

bool Widget::IsShown() const {
    return object && object->IsActiveInScene();
}

void Widget::SetActive(bool active) const {
    if (object) object->SetActive(active);
}

Widget Widget::Parent() const {
    const Element* parent = object ? Element::Of(object->Parent()) : nullptr;
    return parent != nullptr ? parent->Handle() : Widget();
}

void Widget::SetParent(const Widget& parent, Keep keep) const {
    Element* element = Element::Of(*this);
    if (element == nullptr || !parent) return;
    if (keep == Keep::LocalValues) {
        object->SetParent(*parent.object);
        return;
    }
    // All three are read before the move, since they depend on the old parent.
    const Vec2 position = CanvasPosition();
    const Vec2 size = Size();
    const Pose pose = PoseOnCanvas(element);
    object->SetParent(*parent.object);
    // The anchors already span a share of the parent, and extraSize adds the rest. With a parent
    // 200 wide, anchors at 0.25 and 0.75 and a width of 130, it becomes 130 - 100 = 30.
    element->extraSize = size - parent.Size() * (element->anchors.max - element->anchors.min);
    KeepPose(*element, pose);
    SetCanvasPosition(position);
}

int Widget::ChildCount() const {
    return object ? static_cast<int>(object->Children().size()) : 0;
}

Widget Widget::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return {};
    return Widget(object->Children()[static_cast<std::size_t>(index)]);
}

std::vector<Widget> Widget::Children() const {
    if (!object) return {};
    return {object->Children().begin(), object->Children().end()};
}

int Widget::SiblingIndex() const {
    return object ? static_cast<int>(object->SiblingIndex()) : 0;
}

void Widget::SetSiblingIndex(int index) const {
    // Negative indexes are raised to 0 first, as the cast would make them huge.
    if (object) object->SetSiblingIndex(static_cast<std::size_t>(std::max(index, 0)));
}

void Widget::BringToFront() const {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Widget Widget::FindShown(const std::function<bool(const Widget&)>& matches) const {
    // A hidden or empty widget ends the search of its whole branch. Otherwise a widget is tried
    // before its children.
    if (!IsShown()) return {};
    if (matches(*this)) return *this;
    for (const engine::ObjectRef& child : object->Children()) {
        if (Widget found = Widget(child).FindShown(matches)) return found;
    }
    return {};
}

Widget Widget::FindShown(std::string_view name) const {
    return FindShown([name](const Widget& widget) { return widget.object->Name() == name; });
}

}  // namespace ui
