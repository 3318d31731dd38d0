#pragma once

#include <cstdint>
#include <vector>

#include "frame/singleton.h"
#include "platform/core/raster.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace velmora {

// The import editor: turns the photo handed over by storage into one
// square reduced-colour candidate per offered grid size, shows the one the
// slider picks, and hands the shown one to the game scene as a new
// imported picture.
class CreateImportSceneController : public SceneSingleton<CreateImportSceneController> {
 public:
  Ref<Image> importedImage;               // shows the candidate of the slider position
  // "dificulty" is spelt so on purpose: the authored import scene and the
  // other authored names that refer to these members depend on it.
  Ref<Slider> dificultySlider;            // whole-number positions 1 .. count of grid sizes
  std::vector<int32_t> dificultyResolutions;  // grid sizes in slider order, each at least 1

 private:
  std::vector<RasterPtr> dificultyTextures;  // one candidate per grid size, same order
  RasterPtr mainTexture;                     // the photo from storage

 public:
  float colorReduceFactor = 4.0f;  // each channel becomes a multiple of 1 / colorReduceFactor

  // Bound to the slider: shows the candidate of position value (truncated).
  void ChangeDificulty(float value);
  // Writes the colour-reduced, opaque pixels of from into to (same size).
  void CopyTexture(const Raster& from, Raster& to);
  // Bound to the confirm control: the shown candidate becomes the picture
  // to colour, under a new path in the imported folder.
  void ConfirmButton();
  // Bound to the back control: back to the menu, storage untouched.
  void Back();

  const std::vector<RasterPtr>& candidates() const { return dificultyTextures; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  float ReduceValue(float v) const;
  void BuildCandidates();
};

}  // namespace velmora
