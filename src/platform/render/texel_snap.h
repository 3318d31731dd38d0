#pragma once

#include <cmath>
#include <optional>

#include "platform/render/renderer.h"

namespace velmora {

// A quad (BL, TL, TR, BR, axis-aligned) of a texture shown one texel to a
// pixel, as glyphs drawn at their own size are, is best moved onto whole
// pixels: a filtered texture sampled between pixels blurs every thin
// stroke over two. Returns the move to whole pixels, or nullopt when the
// quad is not one of these.
inline std::optional<Vector2> TexelForPixelShift(const Vertex* q, int textureWidth, int textureHeight) {
  const Vertex &bl = q[0], &tl = q[1], &tr = q[2], &br = q[3];
  if (bl.position.x != tl.position.x || tr.position.x != br.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y)
    return std::nullopt;
  if (bl.uv.x != tl.uv.x || tr.uv.x != br.uv.x || bl.uv.y != br.uv.y || tl.uv.y != tr.uv.y) return std::nullopt;
  const float wide = std::abs(tr.position.x - bl.position.x), high = std::abs(tr.position.y - bl.position.y);
  const float texelsWide = std::abs(tr.uv.x - bl.uv.x) * static_cast<float>(textureWidth);
  const float texelsHigh = std::abs(tr.uv.y - bl.uv.y) * static_cast<float>(textureHeight);
  if (std::abs(wide - texelsWide) >= 0.02f || std::abs(high - texelsHigh) >= 0.02f) return std::nullopt;
  const float left = std::min(bl.position.x, tr.position.x), bottom = std::min(bl.position.y, tr.position.y);
  return Vector2{std::round(left) - left, std::round(bottom) - bottom};
}

}  // namespace velmora
