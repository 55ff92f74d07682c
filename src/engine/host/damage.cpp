#include "engine/host/damage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// A pass costs about as much as drawing this many pixels, so two boxes whose union wastes less
// are drawn as one.
constexpr std::int64_t kPassArea = 128 * 128;
// Every pass may switch textures again, so more passes than this draw with more calls than a frame
// drawn whole.
constexpr std::size_t kMostBoxes = 2;

// Past this share of the surface one pass over all of it costs less than the boxes.
constexpr double kWholeShare = 0.5;

constexpr float kFarthest = 1 << 24;  // Beyond any surface, and still exact as a float.

// Takes the box into the list, joined with every box that `waste` finds wasting less than the
// spare beside it, and with what grows from that.
template <class Waste>
void TakeIn(std::vector<PixelBox>& boxes, PixelBox box, std::int64_t spare, Waste waste) {
    for (auto near = boxes.begin(); near != boxes.end();) {
        if (waste(*near, box) < spare) {
            box = Union(box, *near);
            boxes.erase(near);
            near = boxes.begin();
        } else {
            ++near;
        }
    }
    boxes.push_back(box);
}

int Below(float value) {
    return static_cast<int>(std::floor(value)) - 1;
}

int Above(float value) {
    return static_cast<int>(std::ceil(value)) + 1;
}

}  // namespace

PixelBox PixelBox::Around(const ui::Box& box) {
    const auto clamped = [](float value) { return std::clamp(value, -kFarthest, kFarthest); };
    return {Below(clamped(box.min.x)), Below(clamped(box.min.y)), Above(clamped(box.max.x)),
            Above(clamped(box.max.y))};
}

PixelBox PixelBox::Inside(const ui::Box& box) {
    const auto clamped = [](float value) { return std::clamp(value, -kFarthest, kFarthest); };
    const auto up = [&](float value) { return static_cast<int>(std::ceil(clamped(value))); };
    const auto down = [&](float value) { return static_cast<int>(std::floor(clamped(value))); };
    return {up(box.min.x), up(box.min.y), down(box.max.x), down(box.max.y)};
}

std::int64_t PixelBox::Area() const {
    return IsEmpty() ? 0 : std::int64_t{right - left} * (top - bottom);
}

bool PixelBox::Overlaps(const PixelBox& other) const {
    return !Intersection(*this, other).IsEmpty();
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}

void CutOut(std::vector<PixelBox>& boxes, const PixelBox& hole) {
    std::vector<PixelBox> outside;
    for (const PixelBox& box : boxes) {
        if (!box.Overlaps(hole)) {
            outside.push_back(box);
            continue;
        }
        const int bottom = std::max(box.bottom, hole.bottom);
        const int top = std::min(box.top, hole.top);
        for (const PixelBox& part : {PixelBox{box.left, box.bottom, box.right, bottom},
                                     PixelBox{box.left, top, box.right, box.top},
                                     PixelBox{box.left, bottom, hole.left, top},
                                     PixelBox{hole.right, bottom, box.right, top}}) {
            if (!part.IsEmpty()) outside.push_back(part);
        }
    }
    boxes = std::move(outside);
}

std::vector<PixelBox> JoinedWhereClose(std::span<const PixelBox> boxes, std::int64_t spareArea) {
    std::vector<PixelBox> joined;
    for (const PixelBox& box : boxes) {
        TakeIn(joined, box, spareArea, [](const PixelBox& a, const PixelBox& b) {
            return Union(a, b).Area() - a.Area() - b.Area();
        });
    }
    return joined;
}

void Damage::Add(const PixelBox& box) {
    const PixelBox inside = Intersection(box, surface);
    if (whole || inside.IsEmpty()) return;
    Merge(inside);
    if (boxes.size() > kMostBoxes) MergeClosestPair();

    std::int64_t area = 0;
    for (const PixelBox& each : boxes) area += each.Area();
    if (static_cast<double>(area) >= kWholeShare * static_cast<double>(surface.Area())) AddAll();
}

std::int64_t Damage::Waste(const PixelBox& a, const PixelBox& b) const {
    return CostOf(Union(a, b)) - CostOf(a) - CostOf(b);
}

void Damage::AddAll() {
    whole = true;
    boxes.assign(1, surface);
}

// Takes in every box that is cheaper to draw together with it, and what grows from that.
void Damage::Merge(PixelBox box) {
    TakeIn(boxes, box, kPassArea,
           [this](const PixelBox& a, const PixelBox& b) { return Waste(a, b); });
}

void Damage::MergeClosestPair() {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    std::size_t first = 0;
    std::size_t second = 1;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const std::int64_t waste = Waste(boxes[i], boxes[j]);
            if (waste < least) {
                least = waste;
                first = i;
                second = j;
            }
        }
    }
    const PixelBox merged = Union(boxes[first], boxes[second]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first));
    Merge(merged);
}

void BuffersBehind::Changed(std::span<const PixelBox> boxes) {
    for (auto& each : lacks) {
        if (!each) continue;
        if (boxes.empty() || each->size() + boxes.size() > kMostBoxes) {
            each.reset();
        } else {
            each->insert(each->end(), boxes.begin(), boxes.end());
        }
    }
}

std::size_t BuffersBehind::Add() {
    lacks.emplace_back();
    return lacks.size() - 1;
}

void BuffersBehind::Remove(std::size_t buffer) {
    lacks.erase(lacks.begin() + static_cast<std::ptrdiff_t>(buffer));
}

}  // namespace engine
