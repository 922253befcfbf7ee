/*
 * Small value types for positions, colours and rectangles, copied freely and holding no shared
 * state. Arithmetic returns new values and only += changes its left side. Equality compares floats
 * exactly, with no tolerance, so results that differ by rounding are unequal.
 */
#pragma once

#include <cmath>

namespace rpg {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector of length 1e-5 or less becomes zero.
    Vec2 Normalized() const {
        float length = Length();
        // The guard keeps a zero vector from dividing 0 by 0 into NaN; (3, 4) has length 5 and
        // gives (0.6, 0.8).
        return length > 1e-5f ? *this / length : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Implicit, with z 0, so adding a Vec2 to a Vec3 leaves its z unchanged.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec2 XY() const { return {x, y}; }
};

// Colour channels run from 0 to 1; alpha 0 is fully transparent.
struct Color {
    // The default is opaque white, which leaves a colour multiplied by it unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// A rectangle given by its lowest corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside: {0, 0, 1, 1} and {1, 0, 1, 1} both contain (1, 0.5). A
    // negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace rpg
