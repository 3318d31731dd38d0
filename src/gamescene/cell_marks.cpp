/*
 * Draws short-lived marks over picture cells from a fixed pool of images. Start builds the pool
 * and listens for wrong-colour taps; MarkWrong and MarkFound go through Show, which gets a slot
 * from Take, places it and restarts its age. Update then animates the active slots and hides each
 * one when its time is up. Whether a slot is free is read from its image's active state, so there
 * is no second flag to keep in step.
 */
#include "gamescene/cell_marks.h"

#include <cmath>

#include "painting/draw_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr int kMarks = 6;
constexpr float kPi = 3.14159265f;

}  // namespace

void CellMarks::Start() {
  for (int i = 0; i < kMarks; ++i) {
    Image& image = Widgets::MakePanel(gameObject(), "Mark", Color::Clear());
    image.raycastTarget = false;
    image.gameObject().SetActive(false);
    Mark mark;
    mark.image = &image;
    marks_.push_back(mark);
  }
  if (DrawController* painting = DrawController::Instance()) {
    // The callback holds a Ref instead of a bare this and asks it at each event, so the event does
    // nothing once the Ref gives null.
    Ref<CellMarks> self = this;
    painting->OnWrongColor.Subscribe([self](PixelPosition cell) {
      if (CellMarks* marks = self.get()) marks->MarkWrong(cell);
    });
  }
}

void CellMarks::MarkWrong(PixelPosition cell) { Show(cell, wrongColor, kWrongSeconds, false); }

void CellMarks::MarkFound(PixelPosition cell) { Show(cell, foundColor, kFoundSeconds, true); }

int CellMarks::shownCount() const {
  int shown = 0;
  for (const Mark& m : marks_) shown += m.image && m.image->gameObject().activeSelf();
  return shown;
}

CellMarks::Mark& CellMarks::Take() {
  // A free mark, else the oldest one.
  Mark* oldest = &marks_.front();
  for (Mark& m : marks_) {
    if (m.image && !m.image->gameObject().activeSelf()) return m;
    // Compares the share of life used, not seconds: a wrong mark at 0.3 of 0.45 s (0.67) is
    // replaced before a found one at 0.6 of 1.2 s (0.5).
    if (m.age / m.seconds > oldest->age / oldest->seconds) oldest = &m;
  }
  return *oldest;
}

void CellMarks::Show(PixelPosition cell, const Color& color, float seconds, bool pulse) {
  const TextureManager* model = TextureManager::Instance();
  const RectTransform* area = RectTransform::Of(gameObject());
  if (!model || !model->texture || !area || marks_.empty()) return;
  const int width = model->texture->width();
  const int height = model->texture->height();
  if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) return;
  Mark& mark = Take();
  Image* image = mark.image.get();
  if (!image) return;
  const Vector2 size = area->rect().size();
  const Vector2 cellSize{size.x / static_cast<float>(width), size.y / static_cast<float>(height)};
  RectTransform& rect = image->rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(cellSize);
  // Both anchors sit at the area's (0, 0) corner, so this is the centre of the cell: with cells 10
  // units wide, x = 3 lands at 35.
  rect.SetAnchoredPosition({(static_cast<float>(cell.x) + 0.5f) * cellSize.x, (static_cast<float>(cell.y) + 0.5f) * cellSize.y});
  image->SetShape(pulse ? ImageShape::Ellipse : ImageShape::Rectangle);
  // The found cell gets a ring around it, a wrong one a tint over it.
  image->SetOutlineWidth(pulse ? cellSize.x * 0.2f : 0.0f);
  mark = {mark.image, 0.0f, seconds, color, pulse};
  image->SetColor(color);
  image->gameObject().SetActive(true);
}

void CellMarks::Update() {
  const float dt = engine().time().deltaTime;
  for (Mark& m : marks_) {
    Image* image = m.image.get();
    if (!image || !image->gameObject().activeSelf()) continue;
    m.age += dt;
    if (m.age >= m.seconds) {
      image->gameObject().SetActive(false);
      continue;
    }
    const float t = m.age / m.seconds;
    Color c = m.color;
    if (m.pulse) {
      // Two beats that grow the mark around its cell, then it fades.
      const float beat = 0.5f + 0.5f * std::sin(t * 4.0f * kPi);
      // The beat swings between 0 and 1, so alpha stays between half and all of the linear fade,
      // and the scale below between 1 and 2.5.
      c.a = m.color.a * (1.0f - t) * (0.5f + 0.5f * beat);
      const float grow = 1.0f + 1.5f * beat;
      image->rectTransform().SetLocalScale({grow, grow, 1.0f});
    } else {
      c.a = m.color.a * (1.0f - t);
      // A reused image may still carry the scale of an earlier pulse.
      image->rectTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    image->SetColor(c);
  }
}

}  // namespace velmora
