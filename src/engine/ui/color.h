#pragma once

#include <cstdint>

namespace ui {

// Channels run from 0 to 1; values beyond that are clamped when drawn.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // An opaque colour from 0xRRGGBB.
    static constexpr Color FromRgb(std::uint32_t rgb) {
        const auto channel = [rgb](int shift) {
            return static_cast<float>((rgb >> shift) & 0xFFU) / 255;
        };
        return {channel(16), channel(8), channel(0), 1};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

}  // namespace ui
