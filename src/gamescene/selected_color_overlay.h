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
// share of it, or, when the player chose stripes, lays dark diagonal
// stripes over them (a mark that does not need colours told apart). The
// stripes run in a band along the top and the bottom of each cell and
// leave its middle band, where the number sits, plain: the number reads
// on the cell's own grey at every zoom.
// Painted cells are covered by the coloured layer, so the layer is rebuilt
// only when the selection or the choice of mark changes.
class SelectedColorOverlay : public Component {
 public:
  // The image element that shows the layer. Set in the scene.
  Ref<Image> layer;
  Color tint{0.29f, 0.36f, 0.85f, 0.5f};
  static constexpr float kSoftShare = 0.55f;
  // The stripes' ink, texels per cell side of the striped layer, and the
  // rows of texels at the top and at the bottom of a cell that are striped.
  Color stripeInk{0.08f, 0.09f, 0.12f, 0.6f};
  static constexpr int kStripeTexels = 8;
  static constexpr int kStripedRows = 2;
  // Whether texel (i, j) of a cell (0 … kStripeTexels-1 each) is inked.
  static bool Inked(int i, int j);

  const RasterPtr& raster() const { return raster_; }

 protected:
  void Update() override;

 private:
  void Rebuild(int32_t selected, bool stripes);

  RasterPtr raster_;
  int32_t selected_ = -2;
  bool stripes_ = false;
};

}  // namespace velmora
