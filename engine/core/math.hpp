/*
 * Provides plain values that are copied freely and own nothing, with arithmetic done component by
 * component. The compound operators are built on the binary ones, so each rule is written once.
 * Equality with == is exact, while ApproximatelyEqual allows for rounding in computed positions.
 */
#pragma once
// Small value types of the 2D world: x to the right, y upward, in world units.

#include <cmath>
#include <compare>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    // Enough for comparing lengths, and it saves the square root: (3, 4) gives 25 here and 5 from
    // Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 never turns into a Vec3 with z 0 unnoticed.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr Vec2 XY() const { return {x, y}; }
};

// Positions count as equal when the squared length of their difference is below the single-precision
// value nearest 1e-10, i.e. when they are closer than 0.00001.
inline constexpr float kPositionEpsilonSqr = 9.99999944E-11f;
// A difference of (0.000006, 0) squares to 3.6e-11 and counts as equal; (0.00002, 0) squares to
// 4e-10 and does not.
constexpr bool ApproximatelyEqual(Vec2 a, Vec2 b) {
    return (a - b).SqrMagnitude() < kPositionEpsilonSqr;
}
// Here z counts too, so points that share x and y but lie at different z are not equal.
constexpr bool ApproximatelyEqual(Vec3 a, Vec3 b) {
    return (a - b).SqrMagnitude() < kPositionEpsilonSqr;
}

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// A tile-map cell.
struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // Orders by x, then y, then z, so (1, 9, 0) comes before (2, 0, 0); this lets a cell be the
    // key of an ordered map.
    constexpr auto operator<=>(const CellPos&) const = default;
};

// Multiply by these to convert: 180 degrees times kDegToRad is about 3.14159.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

}  // namespace engine
