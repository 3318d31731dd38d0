/*
 * Compares the screen size with the last one handled and rewrites the scaler's reference
 * resolution and match value only when it differs. The start step, the frame update and outside
 * callers share this one path, so whichever comes first does the setup.
 */
#include "frame/scale_modifier.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace velmora {

ScaleModifier::Choice ScaleModifier::ChoiceFor(int screenWidth, int screenHeight, Vector2 portraitReference) {
  const float width = static_cast<float>(screenWidth);
  const float height = static_cast<float>(screenHeight);
  if (screenWidth <= screenHeight) {
    const float ratio = width / height;
    // 1080x2400 gives 0.45 and matches the width (0); 1080x1920 gives exactly 0.5625 and matches
    // the height (1).
    return {portraitReference, ratio < kWidthFitBelowRatio ? 0.0f : 1.0f};
  }
  // Landscape: the portrait rule with width and height exchanged.
  const float ratio = height / width;
  return {{portraitReference.y, portraitReference.x}, ratio < kWidthFitBelowRatio ? 1.0f : 0.0f};
}

void ScaleModifier::Start() { Follow(); }

void ScaleModifier::Update() { Follow(); }

void ScaleModifier::Follow() {
  // The scaler is looked up once; later passes overwrite its reference resolution, so the authored
  // one is kept separately.
  if (!adopted_) {
    // Layouts that follow the screen may ask before this component's start.
    adopted_ = true;
    canvasScaler = GetComponent<CanvasScaler>();
    if (const CanvasScaler* found = canvasScaler.get()) {
      const Vector2 authored = found->referenceResolution;
      // Sorting the sides yields a portrait reference even from a canvas authored in landscape.
      portraitReference_ = {std::min(authored.x, authored.y), std::max(authored.x, authored.y)};
    }
  }
  CanvasScaler* scaler = canvasScaler.get();
  const InputState& screen = engine().input();
  // Returns before the size is recorded, so a later frame tries again.
  if (!scaler || screen.screenWidth() <= 0 || screen.screenHeight() <= 0) return;
  if (screen.screenWidth() == width_ && screen.screenHeight() == height_) return;
  width_ = screen.screenWidth();
  height_ = screen.screenHeight();
  const Choice choice = ChoiceFor(width_, height_, portraitReference_);
  scaler->referenceResolution = choice.referenceResolution;
  scaler->matchWidthOrHeight = choice.matchWidthOrHeight;
}

}  // namespace velmora
