#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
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
    // Every pixel that lies wholly inside the box.
    static PixelBox Inside(const ui::Box& box);

    bool IsEmpty() const { return right <= left || top <= bottom; }
    std::int64_t Area() const;
    bool Overlaps(const PixelBox& other) const;

    friend PixelBox Union(const PixelBox& a, const PixelBox& b);
    friend PixelBox Intersection(const PixelBox& a, const PixelBox& b);
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Replaces each box that overlaps the hole with its parts outside it: up to four boxes.
void CutOut(std::vector<PixelBox>& boxes, const PixelBox& hole);

// The boxes, those whose union spares less than `spareArea` beyond them taken as one, for steps
// that cost as much for each box as for that many pixels more.
std::vector<PixelBox> JoinedWhereClose(std::span<const PixelBox> boxes, std::int64_t spareArea);

// What drawing a box costs, in pixels drawn: its area when one picture fills it, more where
// pictures lie over each other.
using DrawingCost = std::function<std::int64_t(const PixelBox& box)>;

// The parts of a surface that have to be drawn again: a few boxes, or all of it. Boxes that lie
// close together become one, since every box costs a pass over the frame.
class Damage {
public:
    // Without a cost, a box costs its area.
    explicit Damage(PixelSize surface, DrawingCost cost = nullptr)
        : surface(PixelBox::Of(surface)), cost(std::move(cost)) {}

    void Add(const PixelBox& box);
    void AddAll();

    bool IsEmpty() const { return boxes.empty(); }
    bool IsWhole() const { return whole; }
    // Each lies inside the surface; they may overlap.
    std::span<const PixelBox> Boxes() const { return boxes; }

private:
    void Merge(PixelBox box);
    void MergeClosestPair();
    std::int64_t CostOf(const PixelBox& box) const { return cost ? cost(box) : box.Area(); }
    // What drawing the two as one would cost beyond drawing each.
    std::int64_t Waste(const PixelBox& a, const PixelBox& b) const;

    PixelBox surface;
    DrawingCost cost;
    std::vector<PixelBox> boxes;
    bool whole = false;
};

// What each of a window's buffers lacks of the newest frame, where the buffers are shown in turn
// and each is brought up to date only as it is shown again.
class BuffersBehind {
public:
    // A new frame that differs from the last in those boxes; empty means all of it.
    void Changed(std::span<const PixelBox> boxes);
    // A buffer that holds nothing yet, or that is to be filled whole.
    std::size_t Add();
    void Remove(std::size_t buffer);
    // What the buffer lacks of the newest frame; none means all of it.
    const std::optional<std::vector<PixelBox>>& Lacks(std::size_t buffer) const {
        return lacks[buffer];
    }
    void CaughtUp(std::size_t buffer) { lacks[buffer].emplace(); }

private:
    // Beyond this many, a buffer lacks all of it, so that a buffer seldom shown keeps no long list.
    static constexpr std::size_t kMostBoxes = 64;

    std::vector<std::optional<std::vector<PixelBox>>> lacks;
};

}  // namespace engine
