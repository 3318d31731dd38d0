#pragma once

namespace velmora {

// A colour of four single-precision channels in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Exact channel-wise equality; picture code uses ApproximatelyEqual.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Two colours are the same when the sum of the squared channel differences
// is below 9.9999994e-11 (computed in single precision).
inline bool ApproximatelyEqual(const Color& lhs, const Color& rhs) {
  const float dr = lhs.r - rhs.r;
  const float dg = lhs.g - rhs.g;
  const float db = lhs.b - rhs.b;
  const float da = lhs.a - rhs.a;
  const float sum = dr * dr + dg * dg + db * db + da * da;
  return sum < 9.9999994e-11f;
}

// Byte (0..255) to channel as byte / 255 in single precision.
inline float ByteToChannel(unsigned char value) { return static_cast<float>(value) / 255.0f; }

// Channel to byte: clamped to 0..1, scaled by 255, rounded to nearest.
unsigned char ChannelToByte(float value);

}  // namespace velmora
