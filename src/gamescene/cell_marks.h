#pragma once

#include <vector>

#include "frame/singleton.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "puzzle/pixel_position.h"

namespace velmora {

class Image;
class RectTransform;

// Short marks over picture cells: a red tint on a cell of another colour
// that was tapped (fading within half a second), a pulsing ring on the cell
// that Find moved to. Lives on a rectangle that covers the picture, above
// every layer; a few marks are made once and reused.
class CellMarks : public SceneSingleton<CellMarks> {
 public:
  static constexpr float kWrongSeconds = 0.45f;
  static constexpr float kFoundSeconds = 1.2f;
  Color wrongColor{0.9f, 0.12f, 0.12f, 0.6f};
  Color foundColor{0.2f, 0.35f, 0.95f, 0.9f};

  void MarkWrong(PixelPosition cell);
  void MarkFound(PixelPosition cell);
  // Marks showing now (for tests and the dump).
  int shownCount() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Mark {
    Ref<Image> image;
    float age = 0.0f;
    float seconds = 0.0f;
    Color color;
    bool pulse = false;
  };
  void Show(PixelPosition cell, const Color& color, float seconds, bool pulse);
  Mark& Take();

  std::vector<Mark> marks_;
};

}  // namespace velmora
