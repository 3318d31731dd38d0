/*
 * Contributes a JSON section about the current puzzle to the screen report while the component is
 * enabled. The section is registered as a callback, so its figures are gathered when the report
 * asks for them, from the texture manager, the picture's image, the numbers' group and the game
 * manager. Without a puzzle the section is null; the picture's rectangle and the tools are left
 * out when their source is absent.
 */
#include "gamescene/picture_report.h"

#include <algorithm>

#include "painting/game_manager.h"
#include "painting/ui_image_event_controller.h"
#include "platform/ui/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_report.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void PictureReport::OnEnable() {
  // The callback holds a Ref and not a bare pointer, so it yields null JSON if the component is
  // gone. The id is kept for the removal.
  sectionId_ = ScreenReport::Add("picture", [ref = Ref<PictureReport>(this)] {
    return ref ? ref->Report() : nlohmann::json();
  });
}

void PictureReport::OnDisable() { ScreenReport::Remove(sectionId_); }

nlohmann::json PictureReport::Report() const {
  const TextureManager* model = TextureManager::Instance();
  if (!model || !model->texture) return nullptr;
  const int width = model->texture->width(), height = model->texture->height();
  nlohmann::json out = {{"width", width}, {"height", height}};

  // The picture's corners on screen, as a rectangle from the top-left.
  const UIImageEventController* input = UIImageEventController::Instance();
  const Image* image = input ? input->pictureImage.get() : nullptr;
  if (image) {
    const RectTransform& rt = image->rectTransform();
    const Rect r = rt.rect();
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(Camera::main(), rt.TransformPoint({r.xMin(), r.yMin(), 0}));
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(Camera::main(), rt.TransformPoint({r.xMax(), r.yMax(), 0}));
    const float screenHeight = static_cast<float>(engine().input().screenHeight());
    // Screen y grows upwards while the report counts from the top: on a screen 1000 high, an upper
    // edge at y = 900 is reported as 100. Taking min and max allows for a mirrored image.
    const float left = std::min(a.x, b.x), top = screenHeight - std::max(a.y, b.y);
    const float w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    out["rect"] = {left, top, w, h};
    out["cellPixels"] = width > 0 ? w / static_cast<float>(width) : 0.0f;
  }

  const CanvasGroup* group = numbers.get();
  // A missing, inactive or disabled group counts as invisible, whatever its alpha says.
  const bool numbersShown = group && group->gameObject().activeInHierarchy() && group->enabled();
  out["numbersAlpha"] = numbersShown ? std::clamp(group->alpha, 0.0f, 1.0f) : 0.0f;

  // Totals per entry from the number codes; remaining from the entries' counts.
  std::vector<int> totals(model->colors.size(), 0);
  // Code n counts for entry n - 1; codes below 1 or beyond the palette add to no total.
  for (const auto& column : model->numberMatrix)
    for (const int32_t code : column)
      if (code >= 1 && static_cast<std::size_t>(code) <= totals.size()) ++totals[static_cast<std::size_t>(code - 1)];
  nlohmann::json palette = nlohmann::json::array();
  long paintable = 0, remaining = 0;
  for (std::size_t i = 0; i < model->colors.size(); ++i) {
    // An empty entry counts as having nothing left.
    const int left = model->colors[i] ? model->colors[i]->count : 0;
    palette.push_back({{"number", i + 1}, {"remaining", left}, {"total", totals[i]}});
    paintable += totals[i];
    remaining += left;
  }
  out["palette"] = std::move(palette);
  // 200 paintable pixels with 50 remaining give 0.75; a picture with nothing to paint counts as
  // complete, which also avoids dividing by zero.
  out["progress"] = paintable > 0 ? static_cast<double>(paintable - remaining) / static_cast<double>(paintable) : 1.0;

  if (const GameManager* tools = GameManager::Instance())
    out["tools"] = {{"FloodFill", tools->floodFillCount}, {"MagicFill", tools->magicFillCount}};
  return out;
}

}  // namespace velmora
