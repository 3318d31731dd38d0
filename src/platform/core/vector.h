/*
 * Plain two- and three-component float vectors, passed by value and zero unless given other
 * values. The arithmetic works on each component separately, and the binary operators return a new
 * vector.
 */
#pragma once

#include <cmath>

namespace velmora {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float px, float py) : x(px), y(py) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for a zero divisor; callers must rule it out.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x, y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x, y -= o.y; return *this; }
  // Compares components exactly, without a tolerance, so results of different roundings can
  // differ.
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // For (1, 2) and (4, 6) the difference is (-3, -4), and its length is 5.
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}
  // Explicit, so a Vector2 does not turn into a Vector3 with z = 0 unnoticed.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
  constexpr Vector2 xy() const { return {x, y}; }
};

}  // namespace velmora
