#include "shell/widgets/placement.h"

#include <array>

namespace baloot {
namespace {

constexpr ui::Anchors At(float x, float y) {
    return {{x, y}, {x, y}};
}

// In the order of the enumeration.
constexpr auto kAnchors = std::to_array<ui::Anchors>({
    {{0, 0}, {1, 1}},        // StretchAll
    {{1, 0}, {1, 1}},        // StretchRight
    {{0.5F, 0}, {0.5F, 1}},  // StretchCenter
    {{0, 0}, {0, 1}},        // StretchLeft
    {{0, 1}, {1, 1}},        // TopStretch
    {{0, 0.5F}, {1, 0.5F}},  // MiddleStretch
    {{0, 0}, {1, 0}},        // BottomStretch
    At(0, 1),                // TopLeft
    At(0.5F, 1),             // TopCenter
    At(1, 1),                // TopRight
    At(0, 0.5F),             // MiddleLeft
    At(0.5F, 0.5F),          // MiddleCenter
    At(1, 0.5F),             // MiddleRight
    At(0, 0),                // BottomLeft
    At(0.5F, 0),             // BottomCenter
    At(1, 0),                // BottomRight
});

}  // namespace

ui::Anchors AnchorsOf(alignment align) {
    return kAnchors.at(static_cast<std::size_t>(align));
}

}  // namespace baloot
