#pragma once

#include "pixelart/crop.h"
#include "platform/core/vector.h"

namespace velmora {

// The square of the photo that becomes the puzzle, in photo pixels with
// rows counted from the bottom as rasters store them. Kept in floats so
// slow drags add up; rect() gives the whole pixels the pipeline crops.
class CropFrame {
 public:
  CropFrame() = default;
  // Starts as the largest centred square: the whole photo when it is square.
  CropFrame(int photoWidth, int photoHeight);

  pixelart::CropRect rect() const;
  Vector2 origin() const { return origin_; }
  float size() const { return size_; }
  float minSize() const;

  void MoveBy(Vector2 delta);
  // Grows (factor > 1) or shrinks the square, keeping the photo point
  // `fixed` where it is on the square as far as the photo's edges allow.
  void ScaleBy(float factor, Vector2 fixed);

 private:
  void Clamp();

  int photoWidth_ = 0;
  int photoHeight_ = 0;
  Vector2 origin_;
  float size_ = 0.0f;
};

}  // namespace velmora
