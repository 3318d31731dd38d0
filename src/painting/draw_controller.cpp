#include "painting/draw_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/personal_utility.h"
#include "painting/game_manager.h"
#include "painting/refill_popups.h"
#include "painting/tool_toggle.h"
#include "painting/ui_image_event_controller.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/instantiate.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

// trunc(value) as a pixel coordinate; values far outside any picture stay
// far outside.
int32_t TruncToPixel(double value) {
  constexpr double kLimit = 1 << 24;
  const double truncated = std::trunc(value);
  // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
  // -kLimit instead of reaching the integer cast.
  if (!(truncated > -kLimit)) return static_cast<int32_t>(-kLimit);
  if (truncated > kLimit) return static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(truncated);
}

}  // namespace

void DrawController::Start() {
  drawAction = [this](PixelPosition pixel) { DrawSprite(pixel); };
  filledIndexes.clear();
  const TextureManager* model = TextureManager::Instance();
  width_ = model && model->texture ? model->texture->width() : 0;
  height_ = model && model->texture ? model->texture->height() : 0;
  if (!model || !model->texture) Log::Warning("DrawController started without a picture; painting is off");
  drawMatrix.assign(static_cast<std::size_t>(width_), static_cast<std::size_t>(height_), false);

  if (UIImageEventController* events = UIImageEventController::Instance()) {
    events->OnTextureDown.Subscribe([this](PixelPosition pixel) { ClickDrawSprite(pixel); });
    events->OnTextureClickHold.Subscribe([this](PixelPosition p1, PixelPosition p2) { DrawSpriteHold(p1, p2); });
    events->OnTexturePointerUp.Subscribe([this](PixelPosition pixel) { ClearFillMatrix(pixel); });
  } else {
    Log::Warning("DrawController found no UIImageEventController; the picture takes no touches");
  }
  CreatePool();
}

// The pool is all or nothing: one bad marker empties it again. Painting still works with an empty
// pool, because DrawSprite skips the marker and commits after each pixel.
void DrawController::CreatePool() {
  drawSprites.clear();
  if (!drawSprite || container == nullptr) {
    Log::Warning("DrawController has no marker template or container; painted pixels show once committed");
    return;
  }
  for (int32_t i = 0; i < poolSize; ++i) {
    GameObject* object = InstantiateUnder(drawSprite, *container);
    auto* marker = object ? object->GetComponent<::velmora::DrawSprite>() : nullptr;
    if (!marker) {
      if (object) object->SetActive(false);
      Log::Warning("DrawController's marker template makes no DrawSprite; painted pixels show once committed");
      drawSprites.clear();
      return;
    }
    drawSprites.emplace_back(marker);
    marker->gameObject().SetActive(false);
  }
}

// Stopping the previous tap task first leaves at most one press waiting for its release. With a
// tool armed no hold check is started, as the press is meant for the tool.
void DrawController::ClickDrawSprite(PixelPosition pixel) {
  const Vector2 pressPosition = engine().input().pointerPosition();
  mouseUpTask.Stop();
  mouseUpTask = StartTask(WaitForMouseUpTask(pressPosition, pixel));
  if (specialAction) return;
  drawHoldCheckTask.Stop();
  drawHoldCheckTask = StartTask(DrawHoldCheckTask(pressPosition));
}

Task DrawController::WaitForMouseUpTask(Vector2 pressPosition, PixelPosition pixel) {
  float time = PaintingSettings::kTapWindowSeconds;
  do {
    if (engine().input().pointerReleasedThisFrame()) {
      // The first release ends the press: a later one within the window
      // belongs to another press (a palette or tool tap), never to this one.
      if (PointerOverControls()) co_return;
      if (specialAction) {
        if (drawAction) drawAction(pixel);
      } else {
        const InputState& input = engine().input();
        const bool flick = Vector2::Distance(pressPosition, input.pointerPosition()) >=
                           PaintingSettings::kTapSlopPoints * std::max(1.0f, input.pixelsPerPoint());
        if (!flick && OfOtherColor(pixel)) OnWrongColor.Raise(pixel);
        DrawSprite(pixel);
      }
      co_return;
    }
    time = time - engine().time().deltaTime;
    co_await NextFrame{};
  } while (time > 0.0f);
}

bool DrawController::OfOtherColor(PixelPosition pixel) {
  const TextureManager* model = TextureManager::Instance();
  if (!model || !model->puzzle.Contains(pixel)) return false;
  const int32_t k = model->numberMatrix[pixel.x][pixel.y];
  return k >= 1 && !model->fillMatrix[pixel.x][pixel.y] && k != model->activeColorIndex + 1;
}

// The picture may itself sit on a canvas, so a hit alone proves nothing; only a canvas that is not
// in world space counts as controls.
bool DrawController::PointerOverControls() const {
  const EventSystem* events = engine().services().Find<EventSystem>();
  if (!events) return false;
  GameObject* hit = events->RaycastTopmost(engine(), engine().input().pointerPosition());
  const Canvas* canvas = hit ? Canvas::Of(*hit) : nullptr;
  return canvas && canvas->renderMode != RenderMode::WorldSpace;
}

Task DrawController::DrawHoldCheckTask(Vector2 pressPosition) {
  const InputState& input = engine().input();
  float time = PaintingSettings::kHoldStillSeconds;
  float d = Vector2::Distance(pressPosition, input.pointerPosition());
  const float allowed = PaintingSettings::HoldStillPixels(input.pixelsPerPoint());
  while (input.pointerHeld() && time > 0.0f && d < allowed) {
    d = Vector2::Distance(pressPosition, input.pointerPosition());
    time = time - engine().time().deltaTime;
    co_await NextFrame{};
  }
  if (time <= 0.0f)
    if (TextureManager* model = TextureManager::Instance()) model->activeMode = Mode::Drawing;
}

void DrawController::DrawSpriteHold(PixelPosition p1, PixelPosition p2) {
  const TextureManager* model = TextureManager::Instance();
  // Drags arrive here from the first move on; they paint nothing until DrawHoldCheckTask or
  // EnableDrawing has set the mode.
  if (!model || model->activeMode != Mode::Drawing) return;
  // In the frame of a scheduled commit the mode is going back to None
  // (a colour was finished during the drag): whether the commit's step
  // runs before or after this segment, the segment paints nothing.
  if (engine().time().frameCount == commitFrame_) return;
  DrawLine({static_cast<float>(p1.x), static_cast<float>(p1.y)}, {static_cast<float>(p2.x), static_cast<float>(p2.y)});
}

void DrawController::DrawLine(Vector2 p1, Vector2 p2) {
  // The k-th point lies k pixel lengths from p1 (clamped to p2). It is
  // computed from k directly, in double precision, as (delta * k) / d: a
  // point that should land on a whole pixel coordinate then lands exactly
  // on it, where summing a single-precision step of 1 / d drifts and skips
  // pixels of long segments.
  const double x1 = p1.x;
  const double y1 = p1.y;
  const double dx = static_cast<double>(p2.x) - x1;
  const double dy = static_cast<double>(p2.y) - y1;
  const double d = std::sqrt(dy * dy + dx * dx);
  // With a NaN coordinate the loop condition below would stay true for good, as NaN differs from
  // everything.
  if (!std::isfinite(d)) return;
  double cx = x1;
  double cy = y1;
  // Ends once the current point is in p2's pixel; the steps >= d branch lands exactly on p2, which
  // guarantees that. From (0, 0) to (3, 0), d is 3 and k = 0 to 3 marks x = 0, 1, 2, 3. Two ends
  // in the same pixel give no pass at all.
  for (int64_t k = 0; std::trunc(cx) != std::trunc(p2.x) || std::trunc(cy) != std::trunc(p2.y); ++k) {
    const auto steps = static_cast<double>(k);
    if (steps >= d) {
      cx = p2.x;
      cy = p2.y;
    } else {
      cx = x1 + (dx * steps) / d;
      cy = y1 + (dy * steps) / d;
    }
    // Neighbouring points can share a pixel: from (0, 0) to (3, 3), d is about 4.24, and k = 0 and
    // k = 1 both give (0, 0). DrawSprite drops the repeat while the pixel is still in the batch.
    DrawSprite({TruncToPixel(cx), TruncToPixel(cy)});
  }
}

bool DrawController::InBatchArea(PixelPosition pixel) const {
  const TextureManager* model = TextureManager::Instance();
  if (!model) return false;
  // The batch matrix has the size the picture had at start; a pixel it
  // does not hold cannot be marked.
  return model->fillMatrix.contains(pixel.x, pixel.y) && drawMatrix.contains(pixel.x, pixel.y);
}

void DrawController::DrawSprite(PixelPosition pixel) {
  if (!InBatchArea(pixel)) return;
  const auto x = static_cast<std::size_t>(pixel.x);
  const auto y = static_cast<std::size_t>(pixel.y);
  if (drawMatrix[x][y]) return;
  TextureManager& model = *TextureManager::Instance();

  ::velmora::DrawSprite* marker = poolIndex < static_cast<int32_t>(drawSprites.size())
                                       ? drawSprites[static_cast<std::size_t>(poolIndex)].get()
                                       : nullptr;
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  if (marker) marker->gameObject().SetActive(true);
  const Color color = model.GetColor(pixel.x, pixel.y);
  if (marker) {
    // One pixel of the unit square: 1 / W wide and 1 / H high, so the
    // marker covers its pixel also on a picture that is not square.
    marker->Place({static_cast<float>(pixel.x) / w - 0.5f, static_cast<float>(pixel.y) / h - 0.5f, 0.0f},
                  {1.0f / w, 1.0f / h, 1.0f / w});
    marker->SetColor(color);
  }
  drawMatrix[x][y] = true;
  filledIndexes.push_back(pixel);
  // Told before the model fills it, so a cell that finishes its colour
  // sounds before the finished colour does.
  if (!model.fillMatrix[x][y] && model.numberMatrix[x][y] == model.activeColorIndex + 1 &&
      model.numberMatrix[x][y] >= 1)
    OnCellPainted.Raise(pixel);
  model.MarkColorAsFilled(pixel);

  poolIndex = poolIndex + 1;
  if (poolIndex >= static_cast<int32_t>(drawSprites.size())) {
    ApplyColor();
    poolIndex = 0;
  }
}

// Indexes the matrices without checks, relying on InBatchArea having passed each listed pixel.
// Without a model the batch is kept as it is.
void DrawController::ApplyColor() {
  TextureManager* model = TextureManager::Instance();
  if (!model) return;
  for (const PixelPosition& p : filledIndexes) {
    const auto x = static_cast<std::size_t>(p.x);
    const auto y = static_cast<std::size_t>(p.y);
    // Marks the model did not accept as filled are not written; they disappear with their markers.
    if (model->fillMatrix[x][y] && model->coloredTexture) model->coloredTexture->SetPixel(p.x, p.y, model->GetColor(p.x, p.y));
    drawMatrix[x][y] = false;
  }
  if (model->coloredTexture) model->coloredTexture->Apply();
  filledIndexes.clear();
}

void DrawController::ClearFillMatrix(PixelPosition pixel) {
  // A colour finished in the middle of a drag: the drag stays a paint drag
  // (with the colour selected next) until the finger lifts, instead of
  // turning into a pan for its rest.
  const InputState& input = engine().input();
  const TextureManager* current = TextureManager::Instance();
  const bool dragGoesOn = current && current->activeMode == Mode::Drawing && input.pointerHeld() &&
                          !input.pointerReleasedThisFrame();
  if (!dragGoesOn) commitFrame_ = engine().time().frameCount + 1;
  PersonalUtility::DelayByFrames(
      [this, dragGoesOn] {
        ApplyColor();
        if (container)
          for (std::size_t i = 0; i < container->childCount(); ++i) container->child(i)->SetActive(false);
        if (TextureManager* model = TextureManager::Instance(); model && !(dragGoesOn && engine().input().pointerHeld()))
          model->activeMode = Mode::None;
      },
      1, this);
}

void DrawController::EnableDrawing() {
  TextureManager* model = TextureManager::Instance();
  if (model && model->activeMode == Mode::None) model->activeMode = Mode::Drawing;
}

// --- fill tools ---

namespace {

// Shows a refill popup when the scene has one.
template <typename PopupT>
void OfferRefill() {
  if (PopupT* popup = PopupT::Instance())
    popup->ShowPopup();
  else
    Log::Warning("The tool's stock is empty and the scene has no refill popup");
}

}  // namespace

void DrawController::ActivateFloodFill() {
  const GameManager* game = GameManager::Instance();
  // Tested before the stock, so an armed tool can be put down even when none are left.
  if (armedTool() == FillTool::Flood) {
    ResetDrawAction();
    return;
  }
  if (!game || game->floodFillCount <= 0) {
    OfferRefill<GetFloodFillPopup>();
    return;
  }
  Arm(FillTool::Flood);
}

void DrawController::ActivateDropBomb() {
  const GameManager* game = GameManager::Instance();
  if (armedTool() == FillTool::Magic) {
    ResetDrawAction();
    return;
  }
  if (!game || game->magicFillCount <= 0) {
    OfferRefill<GetMagicFillPopup>();
    return;
  }
  Arm(FillTool::Magic);
}

// Arming costs nothing; the stock is taken when the tool paints. Arming one tool while the other
// is armed simply replaces the action.
void DrawController::Arm(FillTool tool) {
  armedTool_ = tool;
  if (tool == FillTool::Flood)
    drawAction = [this](PixelPosition pixel) { FloodFill(pixel); };
  else
    drawAction = [this](PixelPosition pixel) { DropBomb(pixel); };
  specialAction = true;
}

void DrawController::ResetDrawAction() {
  if (ToggleButton::currentActives)
    for (const ToggleButton::Entry& entry : *ToggleButton::currentActives)
      if (entry.ID() == ToolToggle::kGroup)
        if (auto* tool = dynamic_cast<ToolToggle*>(entry.button())) tool->OnDeactivate();
  // These three undo Arm and belong together: armedTool() trusts armedTool_ only while
  // specialAction is true, and the tap task runs drawAction only then.
  drawAction = [this](PixelPosition pixel) { DrawSprite(pixel); };
  specialAction = false;
  armedTool_ = FillTool::None;
}

void DrawController::FloodFill(PixelPosition pixel) {
  GameManager* game = GameManager::Instance();
  if (!game || game->floodFillCount <= 0) {
    OfferRefill<GetFloodFillPopup>();
    return;
  }
  TextureManager* model = TextureManager::Instance();
  if (!model || !model->texture) return;
  const auto& numbers = model->numberMatrix;
  const auto& filled = model->fillMatrix;
  if (!model->puzzle.Contains(pixel)) return;
  const int32_t a = numbers[static_cast<std::size_t>(pixel.x)][static_cast<std::size_t>(pixel.y)];
  if (a < 1 || filled[static_cast<std::size_t>(pixel.x)][static_cast<std::size_t>(pixel.y)]) return;
  if (a != model->activeColorIndex + 1) {
    OnWrongColor.Raise(pixel);
    return;
  }
  // Taken before painting: painting may finish the picture, whose save
  // then already holds the spent unit.
  game->TakeFloodFill();
  OnToolUsed.Raise(FillTool::Flood);

  const int32_t w = model->texture->width();
  const int32_t h = model->texture->height();
  std::vector<PixelPosition> stack{pixel};
  int budget = kFloodFillBudget;
  while (!stack.empty()) {
    const PixelPosition p = stack.back();
    stack.pop_back();
    if (p.x >= 0 && p.x < w && p.y >= 0 && p.y < h && model->puzzle.Contains(p) &&
        numbers[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] == a &&
        !filled[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)]) {
      if (model->coloredTexture) model->coloredTexture->SetPixel(p.x, p.y, model->GetTrueColorAtPixel(p));
      model->MarkPixelAsFilled(p);
      stack.push_back({p.x - 1, p.y});
      stack.push_back({p.x + 1, p.y});
      stack.push_back({p.x, p.y - 1});
      stack.push_back({p.x, p.y + 1});
    }
    budget = budget - 1;
    if (budget <= 0) {
      Log::Error("Wrong");
      break;
    }
  }
  if (model->coloredTexture) model->coloredTexture->Apply();
}

void DrawController::DropBomb(PixelPosition pixel) {
  GameManager* game = GameManager::Instance();
  if (!game || game->magicFillCount <= 0) {
    OfferRefill<GetMagicFillPopup>();
    return;
  }
  TextureManager* model = TextureManager::Instance();
  if (!model || !model->texture || !model->coloredTexture) return;
  Raster& colored = *model->coloredTexture;
  const int32_t r = model->texture->width() / 4;
  // Visits the disc's pixels inside the picture, in column order.
  const auto forEachInDisc = [&](const auto& visit) {
    for (int32_t i = -r; i < r; ++i) {
      const auto h = static_cast<int32_t>(std::trunc(std::sqrt(static_cast<float>(r * r - i * i))));
      for (int32_t k = -h; k < h; ++k) {
        // Summed in 64 bits, so a tap far off the picture cannot overflow.
        const int64_t x = static_cast<int64_t>(pixel.x) + i;
        const int64_t y = static_cast<int64_t>(pixel.y) + k;
        if (x < 0 || y < 0 || x >= colored.width() || y >= colored.height()) continue;
        if (!visit(PixelPosition{static_cast<int32_t>(x), static_cast<int32_t>(y)})) return;
      }
    }
  };
  bool paintsSomething = false;
  forEachInDisc([&](PixelPosition p) {
    paintsSomething = model->puzzle.Contains(p) &&
                      model->numberMatrix[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)] >= 1 &&
                      !model->fillMatrix[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
    return !paintsSomething;
  });
  if (!paintsSomething) return;
  game->TakeMagicFill();
  OnToolUsed.Raise(FillTool::Magic);
  forEachInDisc([&](PixelPosition p) {
    colored.SetPixel(p.x, p.y, model->GetTrueColorAtPixel(p));
    model->MarkPixelAsFilled(p);
    return true;
  });
  colored.Apply();
}

}  // namespace velmora
