#pragma once

#include <memory>

#include "platform/core/raster.h"
#include "platform/render/rect.h"
#include "platform/ui/graphic.h"

namespace velmora {

enum class ImageType {
  Simple,  // the whole rectangle
  Filled,  // a part of the rectangle given by fillAmount (bars)
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Which edge a fill grows from: Horizontal 0 = left, 1 = right;
// Vertical 0 = bottom, 1 = top; Radial360 starts at the top, clockwise.
enum class FillOrigin { LeftOrBottom = 0, RightOrTop = 1 };

enum class ImageShape {
  Rectangle,
  RoundedRectangle,  // corners rounded by cornerRadius (local units)
  Ellipse,           // the ellipse inscribed in the rectangle
};

// A rectangle that shows a raster, or only its colour (a tint) when it has
// no raster. The colour multiplies the raster's pixels. Rounded shapes are
// drawn by the program with a soft one-pixel edge; an outline draws only a
// ring of outlineWidth inside the edge.
class Image : public Graphic {
 public:
  const std::shared_ptr<Raster>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Raster> texture);
  std::shared_ptr<const Raster> mainTexture() const override { return texture_; }
  // Part of the raster shown, in uv units (0..1, v = 0 at the bottom row).
  Rect uvRect() const { return uvRect_; }

  ImageType type() const { return type_; }
  void SetType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  // 0..1, clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  ImageShape shape() const { return shape_; }
  void SetShape(ImageShape shape);
  float cornerRadius() const { return cornerRadius_; }
  // Sets RoundedRectangle together with the radius.
  void SetCornerRadius(float radius);
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width);

  // Keeps the raster's aspect ratio inside the rectangle (centred).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool keep);

 public:
  bool HasContent() const override;

 protected:
  void PopulateMesh(UIMesh& mesh, float pixelSize) override;
  bool MeshOutdated(float pixelSize) const override;

 private:
  bool softEdged() const;

  std::shared_ptr<Raster> texture_;
  Rect uvRect_{0, 0, 1, 1};
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::LeftOrBottom;
  float fillAmount_ = 1.0f;
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 0.0f;
  float outlineWidth_ = 0.0f;
  bool preserveAspect_ = false;
};

}  // namespace velmora
