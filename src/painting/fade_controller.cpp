/*
 * Sets a layer's alpha every frame from the zoom, by cell size when pictureSide is positive and by
 * a band of sizes otherwise. Start fixes the band width once; Update leaves the alpha untouched
 * while the controller, group or camera is missing.
 */
#include "painting/fade_controller.h"

#include "painting/camera_controller.h"
#include "painting/painting_settings.h"
#include "platform/core/log.h"
#include "platform/ui/camera.h"
#include "platform/ui/graphic.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void FadeController::Start() {
  canvasGroup = GetComponent<CanvasGroup>();
  if (canvasGroup == nullptr) Log::Warning("FadeController on '" + gameObject().name() + "' has no group alpha");
  const TextureManager* model = TextureManager::Instance();
  const int width = model && model->texture ? model->texture->width() : 0;
  if (cameraController)
    factor = cameraController->MINSCALE * (static_cast<float>(width) / PaintingSettings::kFadeBandDivisor);
}

void FadeController::Update() {
  if (!cameraController || !canvasGroup || !cameraController->selectedCamera) return;
  if (cameraController->pictureSide > 0.0f) {
    const float cell = cameraController->CellScreenPixels();
    // A cell of 16 pixels gives (16 - 12) / (20 - 12) = 0.5, halfway between max and min.
    float shown = (cell - kHiddenCellPixels) / (kReadableCellPixels - kHiddenCellPixels);
    if (!(shown > 0.0f)) shown = 0.0f;
    if (shown > 1.0f) shown = 1.0f;
    canvasGroup->alpha = max + (min - max) * shown;
    return;
  }
  const float minScale = cameraController->MINSCALE;
  const float maxScale = cameraController->MAXSCALE;
  const float size = cameraController->selectedCamera->orthographicSize;

  float s = minScale + factor * 0.5f;
  float w = minScale + factor;
  // A band reaching past the farthest zoom is replaced by the whole zoom range: with sizes 2 to 10
  // and factor 9, s = 2 and w = 8, so size 6 gives t = 0.5.
  if (minScale + factor > maxScale) {
    w = maxScale - minScale;
    s = minScale;
  }
  if (maxScale - s < w) {
    w = maxScale - minScale;
    s = minScale;
  }

  float t = (size - s) / w;
  // An empty band (MINSCALE == MAXSCALE) gives a fraction that is not a
  // number: the layer then shows at `min`.
  if (!(t > 0.0f)) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  canvasGroup->alpha = min + (max - min) * t;
}

}  // namespace velmora
