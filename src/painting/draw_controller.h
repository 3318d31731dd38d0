#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "frame/singleton.h"
#include "painting/draw_sprite.h"
#include "painting/owned_event.h"
#include "painting/painting_settings.h"
#include "platform/core/vector.h"
#include "platform/scene/game_object.h"
#include "puzzle/pixel_position.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

// An action run on one picture pixel (a tap while a fill tool is armed).
using DrawAction = std::function<void(PixelPosition pixel)>;

// The fill tool a tap on the picture runs, if any.
enum class FillTool { None, Flood, Magic };

// Turns the picture's pointer events into painted pixels. A tap paints the
// pixel under the press; a press held still for half a second turns into
// drag painting, which paints every pixel along the pointer's path. Painted
// pixels show at once as pooled markers and reach the coloured layer in
// batches: the layer is uploaded once per batch, never per pixel. Whether a
// painted pixel counts is the puzzle model's decision; a wrong one shows a
// faint marker until the gesture ends.
class DrawController : public SceneSingleton<DrawController> {
 public:
  // --- scene settings and painting state ---
  // Template of the pool's markers. Set in the scene.
  Prefab drawSprite;
  // Parent of the markers; its local space maps the picture onto the unit
  // square centred on its origin. Set in the scene.
  Ref<GameObject> container;
  // The current batch: pixels marked since the last commit, in order.
  std::vector<PixelPosition> filledIndexes;
  // [x][y] true for a pixel that has a marker in the current batch.
  FillGrid drawMatrix;
  // The running tap task and hold-check task, if any.
  TaskHandle mouseUpTask;
  TaskHandle drawHoldCheckTask;
  // What a tap runs while a fill tool is armed; DrawSprite for painting.
  DrawAction drawAction;
  // True while a fill tool is armed.
  bool specialAction = false;
  // The marker pool, in creation order.
  std::vector<Ref<::velmora::DrawSprite>> drawSprites;
  int32_t poolSize = PaintingSettings::kPoolSize;
  // The next marker to use.
  int32_t poolIndex = 0;

  // Raised when a tap lands on an unfilled numbered pixel of another
  // colour than the selected one: nothing is painted, the player is shown
  // why.
  OwnedEvent<DrawController, PixelPosition> OnWrongColor;
  // Raised for each pixel that a tap or a drag painted in its colour.
  OwnedEvent<DrawController, PixelPosition> OnCellPainted;
  // Raised when a fill tool painted (and spent a unit).
  OwnedEvent<DrawController, FillTool> OnToolUsed;

  // --- painting ---
  // Press handler: starts the tap task and, unless a tool is armed, the
  // hold check.
  void ClickDrawSprite(PixelPosition pixel);
  // Marks one pixel: shows a marker in the colour painting gives it and
  // fills it if it is of the selected colour. Pixels outside the picture
  // and pixels already in the batch are ignored.
  void DrawSprite(PixelPosition pixel);
  // Hold handler: in Drawing mode, marks the segment from p1 to p2.
  void DrawSpriteHold(PixelPosition p1, PixelPosition p2);
  // Marks the pixels on the segment from p1 to p2, one pixel length apart.
  void DrawLine(Vector2 p1, Vector2 p2);
  // Release handler, also called when a colour is finished: one frame
  // later the batch is committed, the markers are hidden and the mode goes
  // back to None. The pixel is ignored.
  void ClearFillMatrix(PixelPosition pixel);
  // Drag painting without the hold, for a control: only from mode None.
  void EnableDrawing();

  // --- fill tools ---
  // Arms flood fill; when it is armed already, puts it down (back to
  // painting). With an empty stock opens its refill popup and leaves the
  // current action as it is.
  void ActivateFloodFill();
  // The same for magic fill.
  void ActivateDropBomb();
  // Paints the 4-connected area of unfilled pixels of the selected colour
  // around the tapped pixel, at most kFloodFillBudget pops of its stack.
  // One flood fill is spent only when a pixel was painted; a tap on a
  // painted, unnumbered or other-colour pixel costs nothing.
  void FloodFill(PixelPosition pixel);
  // Reveals every pixel of a disc of radius W / 4 around the tapped pixel
  // in its true colour. One magic fill is spent only when the disc held an
  // unfilled numbered pixel.
  void DropBomb(PixelPosition pixel);
  // Back to plain painting; the tool buttons show inactive.
  void ResetDrawAction();
  // The armed tool (None while painting).
  FillTool armedTool() const { return specialAction ? armedTool_ : FillTool::None; }

  static constexpr int kFloodFillBudget = 10001;

 protected:
  void Start() override;

 private:
  void CreatePool();
  void ApplyColor();
  Task WaitForMouseUpTask(Vector2 pressPosition, PixelPosition pixel);
  Task DrawHoldCheckTask(Vector2 pressPosition);
  bool InBatchArea(PixelPosition pixel) const;
  // True for an unfilled numbered pixel whose colour is not the selected one.
  static bool OfOtherColor(PixelPosition pixel);
  void Arm(FillTool tool);
  // True when the pointer is over screen-space UI (palette, buttons): a
  // release there never completes a tap on the picture.
  bool PointerOverControls() const;

  // The picture's size when the controller started.
  int width_ = 0;
  int height_ = 0;
  // The frame in which the latest scheduled commit runs.
  int64_t commitFrame_ = -1;
  FillTool armedTool_ = FillTool::None;
};

}  // namespace velmora
