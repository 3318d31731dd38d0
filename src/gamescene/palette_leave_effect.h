#pragma once

#include <vector>

#include "frame/singleton.h"
#include "platform/core/color.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "puzzle/puzzle_types.h"

namespace velmora {

class Image;

// A finished colour leaves the palette with a short animation: where its
// button was, a swatch of its colour swells and fades out. Sits on the
// palette panel; a started palette button whose colour is done tells it
// when it is destroyed (so the colours a continued picture finishes while
// the scene starts leave without one), and the swatch appears in the next
// frame's step.
class PaletteLeaveEffect : public SceneSingleton<PaletteLeaveEffect> {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kGrowth = 0.6f;

  // Swatches animating now.
  int playing() const { return static_cast<int>(ghosts_.size() + pending_.size()); }
  // A button of a finished colour is going: its swatch's screen rectangle and colour.
  void Leaving(const Rect& screen, const Color& color);

 protected:
  void Update() override;

 private:
  struct Seen {
    Rect screen;
    Color color;
  };
  struct Ghost {
    Ref<Image> image;
    float age = 0.0f;
    Color color;
  };
  void Leave(const Seen& seen);

  std::vector<Seen> pending_;
  std::vector<Ghost> ghosts_;
};

}  // namespace velmora
