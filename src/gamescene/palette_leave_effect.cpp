/*
 * Plays a growing, fading swatch for each colour that leaves the palette. Reports are only queued;
 * the next update turns them into images under this object, then ages all running swatches and
 * removes the finished ones.
 */
#include "gamescene/palette_leave_effect.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace velmora {

void PaletteLeaveEffect::Leaving(const Rect& screen, const Color& color) { pending_.push_back({screen, color}); }

void PaletteLeaveEffect::Update() {
  for (const Seen& s : pending_) Leave(s);
  pending_.clear();

  const float dt = engine().time().deltaTime;
  for (Ghost& g : ghosts_) {
    g.age += dt;
    Image* image = g.image.get();
    if (!image) continue;
    // Clamped so that a long frame cannot overshoot; halfway through, the scale is 1.3 and the
    // alpha is half.
    const float t = std::min(1.0f, g.age / kSeconds);
    const float scale = 1.0f + kGrowth * t;
    image->rectTransform().SetLocalScale({scale, scale, 1.0f});
    image->SetColor({g.color.r, g.color.g, g.color.b, g.color.a * (1.0f - t)});
    if (t >= 1.0f) engine().Destroy(&image->gameObject());
  }
  // Drops finished entries and those whose image was destroyed elsewhere.
  std::erase_if(ghosts_, [](const Ghost& g) { return g.age >= kSeconds || g.image == nullptr; });
}

void PaletteLeaveEffect::Leave(const Seen& seen) {
  const RectTransform* panel = RectTransform::Of(gameObject());
  if (!panel) return;
  const Rect screen = panel->ScreenRect(nullptr);
  // Also keeps the division below from meeting a zero width.
  if (screen.width <= 0.0f || screen.height <= 0.0f) return;
  // Screen pixels to the panel's local units.
  const float toLocal = panel->rect().width / screen.width;
  Image& ghost = Widgets::MakePanel(gameObject(), "LeavingColor", seen.color, 0.0f,
                                    {seen.screen.width * toLocal, seen.screen.height * toLocal});
  ghost.SetShape(ImageShape::Ellipse);
  ghost.raycastTarget = false;
  RectTransform& rect = ghost.rectTransform();
  // Anchored to the panel's corner with a central pivot, so the position below is the swatch's
  // centre measured from that corner.
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({(seen.screen.center().x - screen.x) * toLocal, (seen.screen.center().y - screen.y) * toLocal});
  ghosts_.push_back({&ghost, 0.0f, seen.color});
}

}  // namespace velmora
