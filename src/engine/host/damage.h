#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/host/host.h"
#include "engine/ui/geometry.h"

namespace engine {

// Whole pixels of a surface, counted from its bottom left corner. The right and top edges lie
// just outside.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    static PixelBox Of(PixelSize size) { return {0, 0, size.width, size.height}; }
    // Every pixel that a shape inside the box can touch, with one to spare on each side.
    static PixelBox Around(const ui::Box& box);

    bool IsEmpty() const { return right <= left || top <= bottom; }
    std::int64_t Area() const;
    bool Overlaps(const PixelBox& other) const;

    friend PixelBox Union(const PixelBox& a, const PixelBox& b);
    friend PixelBox Intersection(const PixelBox& a, const PixelBox& b);
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The parts of a surface that have to be drawn again: a few boxes, or all of it. Boxes that lie
// close together become one, since every box costs a pass over the frame.
class Damage {
public:
    explicit Damage(PixelSize surface) : surface(PixelBox::Of(surface)) {}

    void Add(const PixelBox& box);
    void AddAll();

    bool IsEmpty() const { return boxes.empty(); }
    bool IsWhole() const { return whole; }
    // Each lies inside the surface; they may overlap.
    std::span<const PixelBox> Boxes() const { return boxes; }

private:
    void Merge(PixelBox box);
    void MergeClosestPair();

    PixelBox surface;
    std::vector<PixelBox> boxes;
    bool whole = false;
};

}  // namespace engine
