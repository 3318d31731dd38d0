#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

class ColorButtonUI;
class Image;

// A finished colour leaves the palette with a short animation: where its
// button was, a swatch of its colour swells and fades out. Sits on the
// palette panel; it follows the buttons it saw in earlier frames, so the
// colours a continued picture finishes while the scene starts leave
// without one.
class PaletteLeaveEffect : public Component {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kGrowth = 0.6f;

  // Swatches animating now.
  int playing() const { return static_cast<int>(ghosts_.size()); }

 protected:
  void Update() override;

 private:
  struct Seen {
    Ref<ColorButtonUI> button;
    ColorDataPtr entry;
    Rect screen;
    Color color;
  };
  struct Ghost {
    Ref<Image> image;
    float age = 0.0f;
    Color color;
  };
  void Leave(const Seen& seen);

  std::vector<Seen> seen_;
  std::vector<Ghost> ghosts_;
};

}  // namespace velmora
