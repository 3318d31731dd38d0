#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/singleton.h"
#include "import/crop_frame_view.h"
#include "import/photo_conversion.h"
#include "import/preview_worker.h"
#include "platform/core/raster.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace velmora {

// The import editor: shows the whole photo with a crop square, turns the
// square into a puzzle picture of the chosen grid size, by one of two
// choices the player sees: "Colours" (a colour count) or "Retro" (the
// original levels reduction, a number of steps per channel), each with its
// slider; it hands the shown picture to the game scene as a new imported
// picture. The first picture is made before the loading overlay closes;
// later ones are made off the frame, the latest setting winning.
class CreateImportSceneController : public SceneSingleton<CreateImportSceneController> {
 public:
  Ref<Image> importedImage;               // shows the current picture
  // "dificulty" is spelt so on purpose: the authored import scene and the
  // other authored names that refer to these members depend on it.
  Ref<Slider> dificultySlider;            // grid size: whole-number positions 1 .. count of grid sizes
  std::vector<int32_t> dificultyResolutions;  // grid sizes in slider order, each at least 1
  Ref<Slider> colourSlider;               // colour count: positions 1 .. count of colour counts
  std::vector<int32_t> colourCounts;      // colour counts in slider order, each at least 1
  Ref<Slider> retroSlider;                // retro steps: positions 1 .. count of retro levels
  std::vector<float> retroLevels;         // steps per channel of the levels reduction, in slider order
  Ref<CropFrameView> cropView;            // the photo with its crop square
  Ref<Text> settingsLabel;                // e.g. "32 × 32 cells · 16 colours": the picture's real colours
  Ref<Button> playButton;                 // refused while the picture has nothing to paint
  int32_t startResolution = 32;           // the grid size and colour count shown first
  int32_t startColours = 16;
  Vector2 cropArea{1000.0f, 560.0f};      // room for the photo (local units)
  bool backgroundPreviews = true;         // false: pictures are made inside the frame that asks

  // Levels reduction: each channel becomes a multiple of 1 / colorReduceFactor;
  // also the retro steps shown first.
  float colorReduceFactor = 4.0f;

  // Bound to the grid slider: position value (truncated) picks the grid size.
  void ChangeDificulty(float value);
  // Bound to the colour slider.
  void ChangeColours(float value);
  // Bound to the retro slider.
  void ChangeLevels(float value);
  // Bound to the two mode choices.
  void ChooseColours();
  void ChooseRetro();
  bool retro() const { return retro_; }
  // Writes the levels-reduced, opaque pixels of from into to (same size).
  void CopyTexture(const Raster& from, Raster& to);
  // Bound to the confirm control: the shown picture becomes the picture
  // to colour, under a new path in the imported folder; a picture without
  // a colour to paint stays in the editor.
  void ConfirmButton();
  // Bound to the back control: back to the menu, storage untouched.
  void Back();

  const PhotoSettings& settings() const { return settings_; }
  // A picture for the current settings is still being made.
  bool previewPending() const;
  // The label for a grid size and the colours its picture has.
  static std::string SettingsText(int32_t grid, int32_t colours);
  // The label instead when the picture has no colour to paint.
  static constexpr const char* kNothingToPaint = "Nothing to paint here \xC2\xB7 try Colours";
  bool playable() const { return shownColours_ > 0; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float ReduceValue(float v) const;
  void RequestPreview();
  pixelart::ConvertOptions PreviewOptions() const;
  void ShowPreview(const pixelart::Conversion& conversion);
  void UpdateLabel(int32_t grid);

  RasterPtr mainTexture;  // the photo from storage
  PhotoSettings settings_;
  bool retro_ = false;
  int32_t colours_ = 16;       // the colour slider's count, kept while Retro is chosen
  int32_t shownColours_ = 0;   // colours of the picture on screen
  std::unique_ptr<PreviewWorker> worker_;
  uint64_t requested_ = 0;
  uint64_t shownId_ = 0;
  RasterPtr shown_;
  RasterPtr shownPhoto_;  // the photo over white, shown when it has see-through parts
};

}  // namespace velmora
