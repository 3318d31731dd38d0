#pragma once

namespace velmora {

// Reduces one colour channel v (0..1) to a multiple of 1 / levels: the
// channel's 8-bit value b (v * 255 rounded, ties to even, low 8 bits), then
// q = round((levels / 256) * b) and the result q / levels. Single precision
// in exactly that order, so every photo reduces the same on every device.
// levels must be above 0.
float ReduceChannelValue(float v, float levels);

}  // namespace velmora
