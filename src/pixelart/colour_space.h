#pragma once

// Colour spaces the pipeline measures in: linear light for averaging, Oklab
// for clustering, CIELAB for the CIEDE2000 colour difference.

#include <cstdint>

namespace velmora::pixelart {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

// sRGB byte to linear light in 0..1 (table lookup).
float SrgbToLinear(uint8_t value);
// The table SrgbToLinear reads, 256 entries, for loops over many pixels.
const float* SrgbToLinearTable();
// Linear light (clamped to 0..1) to the nearest sRGB byte.
uint8_t LinearToSrgb(float linear);

// Linear sRGB <-> Oklab (L about 0..1).
Vec3 LinearToOklab(Vec3 rgb);
Vec3 OklabToLinear(Vec3 lab);
Vec3 SrgbBytesToOklab(uint8_t r, uint8_t g, uint8_t b);

// sRGB bytes to CIELAB under D65 (L 0..100).
Vec3 SrgbBytesToLab(uint8_t r, uint8_t g, uint8_t b);
// CIELAB under D65 to linear sRGB (not clamped: colours outside the sRGB
// gamut have channels outside 0..1).
Vec3 LabToLinear(Vec3 lab);
// CIELAB to the nearest sRGB bytes, channels clamped into the gamut.
struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
};
Rgb8 LabToSrgbBytes(Vec3 lab);
// CIEDE2000 difference of two CIELAB colours (kL = kC = kH = 1).
double DeltaE2000(Vec3 lab1, Vec3 lab2);

inline float DistanceSquared(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace velmora::pixelart
