#include "import/create_import_scene_controller.h"

#include <algorithm>
#include <string>

#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "import/texture_scale.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/color_reduction.h"
#include "storage/persistent_data.h"

namespace velmora {

void CreateImportSceneController::Start() {
  // Whatever goes wrong below, the overlay the menu showed must go away.
  struct CloseLoadingOnExit {
    ~CloseLoadingOnExit() {
      if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
    }
  } closeLoading;

  if (importedImage) importedImage->SetColor(Color::White());
  if (PersistentData* storage = PersistentData::Instance()) mainTexture = storage->GetMainTexture();
  if (importedImage) importedImage->SetTexture(mainTexture);
  if (dificultySlider) {
    dificultySlider->SetMaxValue(static_cast<float>(dificultyResolutions.size()));
    dificultySlider->SetMinValue(1.0f);
  }
  BuildCandidates();
  if (!dificultyTextures.empty() && importedImage) importedImage->SetTexture(dificultyTextures.back());
  if (dificultySlider) dificultySlider->SetValue(dificultySlider->maxValue());
}

void CreateImportSceneController::BuildCandidates() {
  if (!mainTexture || mainTexture->width() < 1 || mainTexture->height() < 1) {
    Log::Warning("The import editor has no photo to work on");
    return;
  }
  if (!(colorReduceFactor > 0.0f)) {
    Log::Warning("The colour reduction needs a factor above 0; using 4");
    colorReduceFactor = 4.0f;
  }
  for (const int32_t resolution : dificultyResolutions) {
    const int size = std::max<int32_t>(resolution, 1);
    RasterPtr candidate = Raster::Create(mainTexture->width(), mainTexture->height(), PixelFormat::RGBA32);
    candidate->SetFilterMode(FilterMode::Point);
    CopyTexture(*mainTexture, *candidate);
    candidate->Apply();
    TextureScale::Point(*candidate, size, size);
    dificultyTextures.push_back(std::move(candidate));
  }
}

void CreateImportSceneController::ChangeDificulty(float value) {
  const int index = static_cast<int>(value) - 1;
  if (index < 0 || index >= static_cast<int>(dificultyTextures.size())) return;
  if (importedImage) importedImage->SetTexture(dificultyTextures[static_cast<std::size_t>(index)]);
}

float CreateImportSceneController::ReduceValue(float v) const { return ColorReduction::ReduceValue(v, colorReduceFactor); }

void CreateImportSceneController::CopyTexture(const Raster& from, Raster& to) {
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
  const RasterPtr shown = importedImage ? importedImage->texture() : nullptr;
  if (storage == nullptr || dificultyTextures.empty() || !shown) {
    Log::Warning("There is no imported picture to play");
    return;
  }
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
  const std::string path = storage->IMPORTED_PATH + "/" + Random::Uuid4() + ".jpg";
  storage->inProgress = false;
  storage->AssignMainTexture(shown, path);
  engine().LoadScene(SceneNames::kGame);
}

void CreateImportSceneController::Back() { engine().LoadScene(SceneNames::kMenu); }

void CreateImportSceneController::OnDestroy() {
  // The candidates end with the scene, except the one storage now holds.
  const PersistentData* storage = PersistentData::Instance();
  const RasterPtr handedOver = storage ? storage->GetMainTexture() : nullptr;
  for (const RasterPtr& candidate : dificultyTextures) {
    if (candidate != handedOver) candidate->Release();
  }
  dificultyTextures.clear();
  SceneSingleton<CreateImportSceneController>::OnDestroy();
}

}  // namespace velmora
