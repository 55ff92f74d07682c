#include "engine/ui/hit_test.h"

#include <algorithm>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/layout.h"

namespace ui {
namespace {

// `point` is in the plane of the element's parent.
Element* Search(Element& element, Vec2 point, Vec2 parentSize) {
    if (DrivesLayout(element)) Settle(element);
    const Affine toParent = element.ToParent(parentSize);
    if (toParent.IsCollapsed()) return nullptr;
    const Vec2 local = toParent.Undo(point);
    const Vec2 size = element.SizeIn(parentSize);
    const bool inside = Box::Centred(size).Contains(local);
    if (element.mask && !inside) return nullptr;

    const auto& children = element.Object().Children();
    // The last drawn is on top. (clang-tidy 14 cannot compile views::reverse with this library.)
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto object = children.rbegin(); object != children.rend(); ++object) {
        Element* child = (*object)->IsActive() ? Element::Of(object->Get()) : nullptr;
        Element* hit = child != nullptr ? Search(*child, local, size) : nullptr;
        if (hit != nullptr) return hit;
    }
    return inside && element.image ? &element : nullptr;
}

// An even grid over a rectangle of size 1, from its centre outwards.
std::vector<Vec2> MakeProbes() {
    constexpr int kReach = 7;
    constexpr float kStep = 1.0F / (2 * kReach + 1);
    std::vector<Vec2> probes;
    for (int y = -kReach; y <= kReach; ++y) {
        for (int x = -kReach; x <= kReach; ++x) {
            probes.push_back(Vec2{static_cast<float>(x), static_cast<float>(y)} * kStep);
        }
    }
    std::ranges::stable_sort(probes, {}, Length);
    return probes;
}

// A text takes no taps of its own, so it is reached through the image that it lies on.
bool Reaches(Element* hit, Element& target) {
    if (hit == nullptr) return false;
    if (target.TakesClicks()) return ButtonFor(hit) == &target;
    return hit->Nearest([&target](const Element& each) { return &each == &target; }) != nullptr ||
           hit == target.Nearest([](const Element& each) { return each.image.has_value(); });
}

}  // namespace

Element* ImageUnder(Element& root, Vec2 point) {
    const bool onCanvas = Box::Centred(root.Size()).Contains(point);
    return onCanvas && root.Object().IsActiveInScene() ? Search(root, point, kZero) : nullptr;
}

Element* ButtonFor(Element* element) {
    if (element == nullptr) return nullptr;
    return element->Nearest([](const Element& each) { return each.TakesClicks(); });
}

std::optional<Vec2> FindVisiblePoint(Element& root, Element& target) {
    static const std::vector<Vec2> kProbes = MakeProbes();
    if (!target.Object().IsActiveInScene()) return std::nullopt;
    Settle(target);
    const Affine toCanvas = target.ToCanvas();
    if (toCanvas.IsCollapsed()) return std::nullopt;
    const Vec2 size = target.Size();
    for (const Vec2 probe : kProbes) {
        const Vec2 point = toCanvas.Apply(probe * size);
        if (Reaches(ImageUnder(root, point), target)) return point;
    }
    return std::nullopt;
}

}  // namespace ui
