#pragma once
// Small maths shared by the effects: trigonometry in degrees and the quadratic curve
// from P0 over the control point C to P1.
#include <cmath>

namespace Effects {
inline constexpr double DEG = 3.14159265358979323846 / 180.0;
inline float SinD(double deg) { return static_cast<float>(std::sin(deg * DEG)); }
inline float CosD(double deg) { return static_cast<float>(std::cos(deg * DEG)); }
inline float Atan2D(double y, double x) { return static_cast<float>(std::atan2(y, x) / DEG); }
// One coordinate of the curve at progress t (0 to 1).
inline float Curve(float p0, float c, float p1, float t) {
  return p0 + 2 * t * (c - p0) + t * t * (p0 - 2 * c + p1);
}
// Adds step to a progress value, capped at 1.
inline float Advance(float per, float step) { return per + step >= 1 ? 1.0f : per + step; }
}  // namespace Effects
