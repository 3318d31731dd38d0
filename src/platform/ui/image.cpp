/*
 * Turns an image's settings into a mesh in the element's local units. The setters store a value
 * and mark the vertices dirty, so the change shows once PopulateMesh runs again. PopulateMesh fits
 * the rectangle, builds the whole shape and only then cuts it to the filled part. Soft edges
 * depend on the pixel size, which is why MeshOutdated can ask for a rebuild when no setting has
 * changed.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_mesh.h"

namespace velmora {

void Image::SetTexture(std::shared_ptr<Raster> texture) {
  texture_ = std::move(texture);
  SetVerticesDirty();
}
void Image::SetType(ImageType type) {
  type_ = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}
void Image::SetFillOrigin(FillOrigin origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // NaN becomes an empty fill here, as std::clamp would pass it through and it would then never
  // equal the stored amount.
  const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  SetVerticesDirty();
}
void Image::SetShape(ImageShape shape) {
  shape_ = shape;
  SetVerticesDirty();
}
void Image::SetCornerRadius(float radius) {
  cornerRadius_ = std::max(radius, 0.0f);
  shape_ = ImageShape::RoundedRectangle;
  SetVerticesDirty();
}
void Image::SetOutlineWidth(float width) {
  outlineWidth_ = std::max(width, 0.0f);
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool keep) {
  preserveAspect_ = keep;
  SetVerticesDirty();
}

bool Image::HasContent() const {
  if (type_ == ImageType::Filled && fillAmount_ <= 0.0f) return false;
  return !texture_ || (!texture_->released() && texture_->width() > 0 && texture_->height() > 0);
}

bool Image::MeshOutdated(float pixelSize) const {
  if (!softEdged()) return false;
  const float built = builtPixelSize();
  // A drift of up to 5% is tolerated to spare rebuilds: a mesh built at pixel size 1.0 stays at
  // 1.04 and is outdated at 1.06.
  return built <= 0.0f || std::fabs(pixelSize - built) > built * 0.05f;
}

bool Image::softEdged() const { return shape_ != ImageShape::Rectangle || outlineWidth_ > 0.0f; }

void Image::PopulateMesh(UIMesh& mesh, float pixelSize) {
  Rect r = rectTransform().rect();
  if (preserveAspect_ && texture_ && texture_->width() > 0 && texture_->height() > 0 && r.height > 0.0f) {
    const float aspect = static_cast<float>(texture_->width()) * uvRect_.width /
                         (static_cast<float>(texture_->height()) * uvRect_.height);
    const float rectAspect = r.width / r.height;
    // A 200x100 raster in a 100x100 rectangle has aspect 2 against 1, so it keeps the width, gets
    // height 50 and moves up by 25 to stay centred.
    if (aspect > rectAspect) {
      const float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    } else {
      const float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
  }
  // Taken from the fitted rectangle, so it has to follow the aspect step.
  const ShapeMesh::UvMap uv{r, uvRect_};
  if (!softEdged()) {
    mesh.AddRect(r.min(), r.max(), Color::White(), uv(r.min()), uv(r.max()));
  } else {
    // A square outline keeps its sharp corners with a zero radius.
    const float radius = shape_ == ImageShape::RoundedRectangle ? cornerRadius_ : 0.0f;
    ShapeMesh::AddShape(mesh, shape_, r, radius, outlineWidth_, pixelSize, uv);
  }
  if (type_ != ImageType::Filled || fillAmount_ >= 1.0f) return;
  const bool fromEnd = fillOrigin_ == FillOrigin::RightOrTop;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      // Cutting the finished mesh, not narrowing the rectangle beforehand, keeps the picture and
      // round corners unsqueezed. With width 200 and amount 0.25 from the right, the last 50 units
      // remain.
      const float w = r.width * fillAmount_;
      ShapeMesh::ClipToRect(mesh, fromEnd ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height});
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.height * fillAmount_;
      ShapeMesh::ClipToRect(mesh, fromEnd ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h});
      break;
    }
    case FillMethod::Radial360:
      ShapeMesh::ClipRadial(mesh, r.center(), fillAmount_, !fromEnd);
      break;
  }
}

}  // namespace velmora
