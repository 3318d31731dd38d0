/*
 * Shows or hides the number layer through a canvas group's alpha, decided anew each frame from the
 * font's size in screen pixels.
 */
#include "gamescene/number_layer_detail.h"

#include <cmath>

#include "gamescene/generate_number_texture.h"
#include "platform/ui/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/transform.h"

namespace velmora {

void NumberLayerDetail::Awake() {
  group_ = GetComponent<CanvasGroup>();
  if (group_ == nullptr) group_ = gameObject().AddComponent<CanvasGroup>();
  // The layer must not catch pointer input meant for what lies beneath it.
  group_->blocksRaycasts = false;
}

// The first label stands for all, since the builder gives them one font size. Size 1.28 at scale 1
// and 5 pixels per unit gives 6.4, enough to show.
float NumberLayerDetail::ScreenEm() const {
  const GenerateNumberTexture* builder = numbers.get();
  const Camera* view = camera.get();
  if (builder == nullptr || view == nullptr || builder->labels.empty()) return 0.0f;
  const Text* label = builder->labels.front().get();
  if (label == nullptr) return 0.0f;
  const Transform* space = Transform::Of(label->gameObject());
  const float scale = space ? std::fabs(space->lossyScale().y) : 1.0f;
  return label->fontSize() * scale * view->pixelsPerUnit();
}

void NumberLayerDetail::Update() {
  if (CanvasGroup* group = group_.get()) group->alpha = ScreenEm() >= kMinReadableEm ? 1.0f : 0.0f;
}

}  // namespace velmora
