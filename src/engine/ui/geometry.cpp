/*
 * Half-angle turns are converted from and to degrees, composed, blended and expanded into the
 * affine maps that carry a point from one plane to another and back. A rotation may arrive with
 * any length, so composing, blending and expanding each bring it back to unit length.
 */
#include "engine/ui/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kShortestDirection = 1e-5F;
constexpr float kSmallestArea = 1e-10F;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Rotation Normalised(Rotation r) {
    const float length = Length({r.z, r.w});
    return length > 0 ? Rotation{r.z / length, r.w / length} : Rotation{};
}

}  // namespace

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 Direction(Vec2 v) {
    const float length = Length(v);
    return length > kShortestDirection ? v / length : kZero;
}

Rotation Rotation::FromDegrees(float degrees) {
    const float half = degrees * kRadiansPerDegree / 2;
    return {std::sin(half), std::cos(half)};
}

float Rotation::Degrees() const {
    // The doubled arc tangent lies within -360..360, and adding two full turns keeps fmod's
    // operand positive: -90 becomes 630, then 270.
    return std::fmod(2 * std::atan2(z, w) / kRadiansPerDegree + 720, 360.0F);
}

Rotation operator*(Rotation a, Rotation b) {
    return Normalised({a.z * b.w + a.w * b.z, a.w * b.w - a.z * b.z});
}

Rotation TurnTowards(Rotation a, Rotation b, float share) {
    // Both signs stand for the same turn; flipping one makes the blend take the shorter arc.
    if (a.z * b.z + a.w * b.w < 0) b = {-b.z, -b.w};
    return Normalised(Lerp(a, b, std::clamp(share, 0.0F, 1.0F)));
}

Affine Affine::From(Vec2 position, Rotation rotation, Vec2 scale) {
    const auto [z, w] = Normalised(rotation);
    // Doubles the half angle: a quarter turn has z and w near 0.707, giving cosine 0 and sine 1.
    const float cosine = w * w - z * z;
    const float sine = 2 * z * w;
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

bool Affine::IsCollapsed() const {
    return std::abs(Cross(xAxis, yAxis)) < kSmallestArea;
}

Vec2 Affine::Undo(Vec2 p) const {
    if (IsCollapsed()) return kZero;
    const Vec2 offset = p - origin;
    return Vec2{Cross(offset, yAxis), Cross(xAxis, offset)} / Cross(xAxis, yAxis);
}

Affine operator*(const Affine& outer, const Affine& inner) {
    const auto turn = [&outer](Vec2 v) { return outer.xAxis * v.x + outer.yAxis * v.y; };
    return {turn(inner.xAxis), turn(inner.yAxis), outer.Apply(inner.origin)};
}

}  // namespace ui
