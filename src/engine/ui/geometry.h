#pragma once

// The plane that widgets live in. Lengths are canvas units, y points up, and angles are degrees,
// positive counter-clockwise.

namespace ui {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr Vec2 operator*(float k, Vec2 a) { return a * k; }
    friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
};

inline constexpr Vec2 kZero{0, 0};
inline constexpr Vec2 kOne{1, 1};

float Length(Vec2 v);

// The unit vector along `v`, or zero when `v` is too short to have a direction.
Vec2 Direction(Vec2 v);

// `a` at 0 and `b` at 1. The share is not clamped, so an ease may overshoot.
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float share) {
    return a + (b - a) * share;
}

// A turn about the screen's normal, kept as the two quaternion components that such a turn uses:
// the sine and the cosine of half its angle. It need not have unit length.
struct Rotation {
    float z = 0;
    float w = 1;

    static Rotation FromDegrees(float degrees);

    // From 0 up to 360.
    float Degrees() const;

    friend constexpr bool operator==(Rotation, Rotation) = default;

    // One turn followed by the other.
    friend Rotation operator*(Rotation a, Rotation b);
};

// Component by component. The share is not clamped, so an ease may overshoot.
constexpr Rotation Lerp(Rotation a, Rotation b, float share) {
    return {a.z + (b.z - a.z) * share, a.w + (b.w - a.w) * share};
}

// Turns from `a` to `b` the short way round. The share is clamped to 0..1.
Rotation TurnTowards(Rotation a, Rotation b, float share);

// An upright rectangle.
struct Box {
    Vec2 min;
    Vec2 max;

    static constexpr Box Centred(Vec2 size) { return {size / -2, size / 2}; }

    constexpr Vec2 Size() const { return max - min; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

// A width on each side of a rectangle.
struct Insets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    constexpr Vec2 Total() const { return {left + right, top + bottom}; }

    friend constexpr bool operator==(const Insets&, const Insets&) = default;
};

// Maps one plane into another: where the unit axes and the origin land.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    // Scales, then turns, then moves.
    static Affine From(Vec2 position, Rotation rotation, Vec2 scale);

    constexpr Vec2 Apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }

    // A map that squeezes the plane to a line or a point shows nothing and cannot be undone.
    bool IsCollapsed() const;

    // The point that lands on `p`; zero when the map is collapsed.
    Vec2 Undo(Vec2 p) const;

    // `inner` first, then `outer`.
    friend Affine operator*(const Affine& outer, const Affine& inner);
    friend constexpr bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace ui
