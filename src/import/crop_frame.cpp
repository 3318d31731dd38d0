/*
 * Keeps a square inside a photo and lets it move and grow. The constructor, MoveBy and ScaleBy
 * work on a float origin and side, and both changes end in Clamp, which settles the size first
 * because the origin's range depends on it.
 */
#include "import/crop_frame.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// The smallest square a player can make: a few pixels, so a tiny photo can
// still show every cell of a small grid.
constexpr float kMinSide = 8.0f;

}  // namespace

CropFrame::CropFrame(int photoWidth, int photoHeight) : photoWidth_(photoWidth), photoHeight_(photoHeight) {
  const pixelart::CropRect square = pixelart::CentredSquare(photoWidth, photoHeight);
  origin_ = {static_cast<float>(square.x), static_cast<float>(square.y)};
  size_ = static_cast<float>(square.width);
}

float CropFrame::minSize() const {
  return std::min(kMinSide, static_cast<float>(std::min(photoWidth_, photoHeight_)));
}

pixelart::CropRect CropFrame::rect() const {
  const int side = static_cast<int>(std::lround(size_));
  // Side and origin round separately, so their sum can pass the edge: in a photo 101 wide, 50.5
  // and 50.5 become 51 and 51, one too many. ClampCrop gets the photo size for this.
  return pixelart::ClampCrop({static_cast<int>(std::lround(origin_.x)), static_cast<int>(std::lround(origin_.y)), side, side},
                             photoWidth_, photoHeight_);
}

void CropFrame::MoveBy(Vector2 delta) {
  origin_ = {origin_.x + delta.x, origin_.y + delta.y};
  Clamp();
}

void CropFrame::ScaleBy(float factor, Vector2 fixed) {
  if (!(factor > 0.0f) || !std::isfinite(factor)) return;
  const float maxSide = static_cast<float>(std::min(photoWidth_, photoHeight_));
  const float newSize = std::clamp(size_ * factor, minSize(), maxSide);
  // The ratio after clamping, not factor, moves the origin: side 100 limited to 120 gives 1.2 for
  // factor 2, so a corner 50 from fixed ends 60 from it.
  const float applied = size_ > 0.0f ? newSize / size_ : 1.0f;
  origin_ = {fixed.x - (fixed.x - origin_.x) * applied, fixed.y - (fixed.y - origin_.y) * applied};
  size_ = newSize;
  Clamp();
}

void CropFrame::Clamp() {
  const float maxSide = static_cast<float>(std::min(photoWidth_, photoHeight_));
  size_ = std::clamp(size_, minSize(), maxSide);
  origin_ = {std::clamp(origin_.x, 0.0f, static_cast<float>(photoWidth_) - size_),
             std::clamp(origin_.y, 0.0f, static_cast<float>(photoHeight_) - size_)};
}

}  // namespace velmora
