#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace velmora {

class Image;

// A painting marker: a flat coloured quad laid over one picture pixel. It
// is visible exactly while its object is shown; painting changes only its
// colour, position, scale and visibility.
class DrawSprite : public Component {
 public:
  // The quad, found on this object at creation.
  Ref<Image> quad;

  void SetColor(const Color& color);
  Color color() const;
  // Places and scales the marker in its parent's local space.
  void Place(Vector3 localPosition, Vector3 scale);
  Vector3 localPosition() const;
  Vector3 scale() const;

  // The marker template: a unit quad whose pivot is its lower-left corner,
  // so a marker scaled to one pixel and placed at a pixel's lower-left
  // corner covers that pixel. It takes no pointer hits, so presses reach
  // the picture below it.
  static Prefab Template(std::string name = "DrawSprite");

 protected:
  void Awake() override;
};

}  // namespace velmora
