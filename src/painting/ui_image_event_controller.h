#pragma once

#include <functional>
#include <optional>

#include "frame/singleton.h"
#include "painting/owned_event.h"
#include "platform/core/vector.h"
#include "platform/ui/pointer_events.h"
#include "puzzle/pixel_position.h"

namespace velmora {

class Image;

// Handlers of the picture's pointer events.
using TextureClick = std::function<void(PixelPosition pixelPos)>;
using TextureLine = std::function<void(PixelPosition p1, PixelPosition p2)>;

// Sits on the image element that shows the picture: turns the UI's press,
// release and click on it into picture pixel positions, and while a press
// lasts raises one (previous pixel, current pixel) pair per frame, so a drag
// becomes a stream of segments. Positions outside the picture are passed on
// unchanged; subscribers test the bounds.
class UIImageEventController : public SceneSingleton<UIImageEventController>,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerClickHandler {
 public:
  // The element that shows the picture, found on this object at creation.
  Ref<Image> pictureImage;
  // A press and release that the UI recognised as a click.
  OwnedEvent<UIImageEventController, PixelPosition> OnTextureClick;
  // A press on the picture.
  OwnedEvent<UIImageEventController, PixelPosition> OnTextureDown;
  // Once per frame from the second frame of a press on: the pixel under the
  // pointer in the previous frame and now.
  OwnedEvent<UIImageEventController, PixelPosition, PixelPosition> OnTextureClickHold;
  // The release of a press that began on the picture, wherever it is.
  OwnedEvent<UIImageEventController, PixelPosition> OnTexturePointerUp;
  // The hold task of the latest press.
  TaskHandle pointerHoldTask;

  // The picture pixel under a screen position (pixels, bottom-left origin).
  // Not clamped: left of or below the picture gives negative values, right
  // of or above it W or H and more.
  PixelPosition GetPixel(Vector2 screenPos) const;
  // Where the centre of a picture pixel is on screen now, or nullopt for a
  // pixel outside the picture or while no picture is shown.
  std::optional<Vector2> GetScreenPosition(PixelPosition pixel) const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;

 protected:
  void Awake() override;
  // While shown, scripted runs can name picture cells through this controller.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Task PointerHoldTask();
  PixelPosition PixelUnderPointer() const;

  int cellLocatorId_ = 0;
};

}  // namespace velmora
