/*
 * Turns slider, mode and crop changes into conversion settings, and those into pictures on screen.
 * Start chooses the first settings, shows the photo and converts once on the spot; later changes
 * go through RequestPreview to the worker, and Update shows a finished result only if its id is
 * newer than the last one shown. ShowPreview also decides, through the picture's colour count,
 * whether Play is open. ConfirmButton hands the shown raster to storage, and from then on this
 * class must neither overwrite nor release it, which ShowPreview and OnDestroy both check.
 */
#include "import/create_import_scene_controller.h"

#include "frame/back_key.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "import/raster_pixels.h"
#include "pixelart/paintable.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/color_reduction.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// Slider position (1-based, truncated) of a value in a list; -1 outside it.
int PositionIndex(float value, std::size_t count) {
  // The cast drops the fraction: 2.9 is position 2 and gives index 1, while 0.5 becomes 0 and
  // gives -1.
  const int index = static_cast<int>(value) - 1;
  return index >= 0 && index < static_cast<int>(count) ? index : -1;
}

// The position of the value nearest `wanted` (the first of equals).
template <typename Value>
int IndexOf(const std::vector<Value>& values, Value wanted) {
  // The list must not be empty, as callers use the result as an index straight away. The strict
  // comparison keeps the earlier of two equally near values: for 24 in {16, 32, 48} both 16 and 32
  // are 8 away, and index 0 stays.
  int best = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (std::abs(values[i] - wanted) < std::abs(values[static_cast<std::size_t>(best)] - wanted))
      best = static_cast<int>(i);
  return best;
}

void SetUpSlider(Slider* slider, std::size_t count, int index) {
  if (!slider || count == 0) return;
  slider->SetMinValue(1.0f);
  slider->SetMaxValue(static_cast<float>(count));
  // Set without a notification because Start fills in the matching settings itself.
  slider->SetValueWithoutNotify(static_cast<float>(index + 1));
}

}  // namespace

std::string CreateImportSceneController::SettingsText(int32_t grid, int32_t colours) {
  const std::string cells = std::to_string(grid) + " \xC3\x97 " + std::to_string(grid) + " cells \xC2\xB7 ";
  return cells + std::to_string(colours) + (colours == 1 ? " colour" : " colours");
}

void CreateImportSceneController::Start() {
  // Whatever goes wrong below, the overlay the menu showed must go away.
  struct CloseLoadingOnExit {
    ~CloseLoadingOnExit() {
      if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
    }
  } closeLoading;

  if (importedImage) importedImage->SetColor(Color::White());
  if (PersistentData* storage = PersistentData::Instance()) mainTexture = storage->GetMainTexture();
  if (!mainTexture || mainTexture->width() < 1 || mainTexture->height() < 1) {
    Log::Warning("The import editor has no photo to work on");
    return;
  }
  // Written as a negated comparison so that NaN is caught as well; the filter on retroLevels below
  // does the same.
  if (!(colorReduceFactor > 0.0f)) {
    Log::Warning("The colour reduction needs a factor above 0; using 4");
    colorReduceFactor = 4.0f;
  }
  // Each list gets at least one entry here, which keeps the indexes from IndexOf valid further
  // down.
  if (dificultyResolutions.empty()) dificultyResolutions = {startResolution};
  std::erase_if(colourCounts, [](int32_t count) { return count < 1; });
  if (colourCounts.empty()) colourCounts = {std::max<int32_t>(1, startColours)};
  std::erase_if(retroLevels, [](float levels) { return !(levels > 0.0f); });
  if (retroLevels.empty()) retroLevels = {colorReduceFactor};
  const int gridIndex = IndexOf(dificultyResolutions, startResolution);
  const int colourIndex = IndexOf(colourCounts, startColours);
  const int levelsIndex = IndexOf(retroLevels, colorReduceFactor);
  SetUpSlider(dificultySlider.get(), dificultyResolutions.size(), gridIndex);
  SetUpSlider(colourSlider.get(), colourCounts.size(), colourIndex);
  SetUpSlider(retroSlider.get(), retroLevels.size(), levelsIndex);
  // The grid sizes are not filtered as the other two lists are, so a size below 1 is raised to 1
  // when it is read.
  settings_.grid = std::max<int32_t>(1, dificultyResolutions[static_cast<std::size_t>(gridIndex)]);
  colours_ = colourCounts[static_cast<std::size_t>(colourIndex)];
  settings_.levels = retroLevels[static_cast<std::size_t>(levelsIndex)];
  // Zero colours selects the levels reduction; the slider's own count stays in colours_.
  settings_.colours = retro_ ? 0 : colours_;

  const pixelart::PixelImage photo = ToPixelImage(*mainTexture);
  if (cropView) {
    // A photo's see-through parts show as white, as its puzzle has them.
    const bool opaque =
        std::all_of(photo.pixels.begin(), photo.pixels.end(), [](const pixelart::Rgba8& p) { return p.a == 255; });
    if (!opaque) {
      // Only the view gets the copy over white; the worker below is given the photo with its alpha
      // as read.
      shownPhoto_ = ToRaster(pixelart::CompositeOntoWhite(photo));
      shownPhoto_->SetFilterMode(mainTexture->filterMode());
    }
    cropView->Show(opaque ? mainTexture : shownPhoto_, cropArea);
    // Read after Show, which replaces the frame with a new centred square for this photo.
    settings_.crop = cropView->frame().rect();
    // The callback holds a Ref it can test instead of a bare this, so a crop change that arrives
    // when the controller is gone does nothing.
    const Ref<CreateImportSceneController> self(this);
    cropView->onCropChanged.Subscribe([self] {
      if (!self || !self->cropView) return;
      self->settings_.crop = self->cropView->frame().rect();
      self->RequestPreview();
    });
  } else {
    settings_.crop = pixelart::CentredSquare(mainTexture->width(), mainTexture->height());
  }

  // The first picture is ready before the overlay closes.
  worker_ = std::make_unique<PreviewWorker>(photo, backgroundPreviews);
  // Converts right here and without a request, so requested_ and shownId_ both stay 0 and nothing
  // counts as pending.
  ShowPreview(pixelart::Convert(worker_->photo(), PreviewOptions()));
}

void CreateImportSceneController::Update() {
  // Back closes the popup on top, or leaves the editor as its back control does.
  if (BackKey::Pressed(engine()) && !BackKey::HideTopPopup(engine())) {
    Back();
    return;
  }
  // There is no worker when Start found no photo.
  if (!worker_) return;
  if (std::optional<PreviewWorker::Result> result = worker_->TakeResult()) {
    // A result no newer than the picture on screen is taken and dropped: once 3 is shown, a late 2
    // must not replace it.
    if (result->id > shownId_) {
      shownId_ = result->id;
      ShowPreview(result->conversion);
    }
  }
}

pixelart::ConvertOptions CreateImportSceneController::PreviewOptions() const {
  pixelart::ConvertOptions options = PhotoConvertOptions(settings_);
  options.measureError = false;  // the editor shows the picture, not its error
  return options;
}

// With requests up to 6 made and 5 on screen, this stays true until 6 is shown.
bool CreateImportSceneController::previewPending() const { return worker_ && shownId_ < requested_; }

void CreateImportSceneController::RequestPreview() {
  if (!worker_) return;
  requested_ = worker_->Request(PreviewOptions());
  Update();  // an inline worker has it ready now
}

void CreateImportSceneController::ShowPreview(const pixelart::Conversion& conversion) {
  const pixelart::PixelImage picture = conversion.picture.ToImage();
  const PersistentData* storage = PersistentData::Instance();
  // Once storage holds shown_, writing into it would change the picture handed to the game, so a
  // new raster is made instead.
  if (shown_ && !(storage && storage->GetMainTexture() == shown_)) {
    // Every picture goes into the one raster on screen, so the frame that
    // shows it redraws only the preview.
    WriteToRaster(picture, *shown_);
  } else {
    shown_ = ToRaster(picture);
  }
  if (importedImage) importedImage->SetTexture(shown_);
  // The label tells what the picture on screen holds.
  shownColours_ = conversion.report.colours;
  UpdateLabel(conversion.picture.width);
}

void CreateImportSceneController::UpdateLabel(int32_t grid) {
  // A picture all black or white (Retro on a very dark or light photo)
  // would open already finished: Play waits for one with a colour to paint.
  if (settingsLabel) settingsLabel->SetText(playable() ? SettingsText(grid, shownColours_) : kNothingToPaint);
  if (playButton) playButton->SetInteractable(playable());
}

void CreateImportSceneController::ChangeDificulty(float value) {
  const int index = PositionIndex(value, dificultyResolutions.size());
  if (index < 0) return;
  const int32_t grid = std::max<int32_t>(1, dificultyResolutions[static_cast<std::size_t>(index)]);
  // A slider moving from 2.1 to 2.9 stays on one position, and no new picture is asked for.
  if (grid == settings_.grid) return;
  settings_.grid = grid;
  RequestPreview();
}

void CreateImportSceneController::ChangeColours(float value) {
  const int index = PositionIndex(value, colourCounts.size());
  if (index < 0) return;
  const int32_t colours = colourCounts[static_cast<std::size_t>(index)];
  if (colours == colours_) return;
  colours_ = colours;
  // In Retro the new count is only remembered in colours_; ChooseColours puts it into the settings
  // later.
  if (retro_) return;
  settings_.colours = colours_;
  RequestPreview();
}

void CreateImportSceneController::ChangeLevels(float value) {
  const int index = PositionIndex(value, retroLevels.size());
  if (index < 0) return;
  const float levels = retroLevels[static_cast<std::size_t>(index)];
  if (levels == settings_.levels) return;
  // Stored in either mode, since settings_.colours decides whether the levels count. Only Retro
  // needs a new picture for it.
  settings_.levels = levels;
  if (retro_) RequestPreview();
}

void CreateImportSceneController::ChooseColours() {
  if (!retro_) return;
  retro_ = false;
  settings_.colours = colours_;
  RequestPreview();
}

void CreateImportSceneController::ChooseRetro() {
  if (retro_) return;
  retro_ = true;
  settings_.colours = 0;
  RequestPreview();
}

// Uses the fixed colorReduceFactor, not the step count chosen with the retro slider.
float CreateImportSceneController::ReduceValue(float v) const { return ColorReduction::ReduceValue(v, colorReduceFactor); }

void CreateImportSceneController::CopyTexture(const Raster& from, Raster& to) {
  // Only the area both rasters share is written, counted from pixel (0, 0); the rest of a larger
  // target keeps its pixels.
  const int width = std::min(from.width(), to.width());
  const int height = std::min(from.height(), to.height());
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const Color c = from.GetPixel(x, y);
      to.SetPixel(x, y, {ReduceValue(c.r), ReduceValue(c.g), ReduceValue(c.b), 1.0f});
    }
  }
}

void CreateImportSceneController::ConfirmButton() {
  PersistentData* storage = PersistentData::Instance();
  // What the image shows comes first; shown_ serves when the scene has no image.
  const RasterPtr shown = importedImage ? importedImage->texture() : shown_;
  if (storage == nullptr || !shown || shown->width() < 1) {
    Log::Warning("There is no imported picture to play");
    return;
  }
  if (!playable()) return;  // the label says why
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
  const std::string path = storage->IMPORTED_PATH + "/" + Random::Uuid4() + ".jpg";
  storage->inProgress = false;
  // Must come before the scene change: OnDestroy releases shown_ unless storage already holds it.
  storage->AssignMainTexture(shown, path);
  engine().LoadScene(SceneNames::kGame);
}

void CreateImportSceneController::Back() { engine().LoadScene(SceneNames::kMenu); }

void CreateImportSceneController::OnDestroy() {
  worker_.reset();  // joins the worker before the pictures go
  // The pictures end with the scene, except the one storage now holds.
  const PersistentData* storage = PersistentData::Instance();
  if (shown_ && !(storage && storage->GetMainTexture() == shown_)) shown_->Release();
  shown_.reset();
  // This copy is never handed to storage, so it can be released without the check above. The photo
  // itself came from storage and is not released here.
  if (shownPhoto_) shownPhoto_->Release();
  shownPhoto_.reset();
  SceneSingleton<CreateImportSceneController>::OnDestroy();
}

}  // namespace velmora
