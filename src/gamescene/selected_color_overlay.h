#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace velmora {

class Image;

// Makes the selected colour's cells stand out at every zoom: a layer over
// the grey layer (under the numbers and the coloured layer) that tints the
// selected colour's unfilled cells in a checker of `tint` and a softer
// share of it. Painted cells are covered by the
// coloured layer, so the layer is rebuilt only when the selection changes.
class SelectedColorOverlay : public Component {
 public:
  // The image element that shows the layer. Set in the scene.
  Ref<Image> layer;
  Color tint{0.29f, 0.36f, 0.85f, 0.5f};
  static constexpr float kSoftShare = 0.55f;

  const RasterPtr& raster() const { return raster_; }

 protected:
  void Update() override;

 private:
  void Rebuild(int32_t selected);

  RasterPtr raster_;
  int32_t selected_ = -2;
};

}  // namespace velmora
