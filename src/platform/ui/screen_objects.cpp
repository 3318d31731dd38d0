/*
 * Lists the UI objects visible on screen and works out which of them a press would reach.
 * ListScreenObjects updates the canvases, then walks the graphics once, collecting entries and hit
 * areas side by side. Only after the walk does it test each entry's centre against all the hit
 * areas, since a graphic drawn later may cover an earlier one. FindInteractable filters and sorts
 * that list. Hit testing works from the bottom-left origin, while the reported rectangles are
 * flipped to the top-left.
 */
#include "platform/ui/screen_objects.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interaction.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle_state.h"

namespace velmora {
namespace {

// A graphic that takes pointer hits, with its on-screen rectangle
// (bottom-left origin, as the pointer sees it).
struct HitArea {
  Rect rect;
  GameObject* object;
};

// Only press, click and drag handlers count, and only on an active, enabled component; an object
// that merely scrolls is passed over.
bool HandlesPointer(const GameObject& o) {
  for (const auto& c : o.components()) {
    Component* p = c.get();
    const bool handler = dynamic_cast<IPointerDownHandler*>(p) || dynamic_cast<IPointerClickHandler*>(p) ||
                         dynamic_cast<IDragHandler*>(p);
    if (handler && p->isActiveAndEnabled()) return true;
  }
  return false;
}

// False for a disabled button or slider on the object.
bool ControlsEnabled(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (const auto* b = dynamic_cast<const Button*>(c.get()); b && !b->interactable()) return false;
    if (const auto* s = dynamic_cast<const Slider*>(c.get()); s && !s->interactable) return false;
  }
  return GroupsAllowInteraction(o);
}

// The object counts as its own ancestor, and a null object gives false.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Whether a press at `point` reaches `target`: the topmost hit is the target
// or below it, and the first object handling the press, from the hit up, is
// the target or one of its parents, and takes input now.
bool PressReaches(const std::vector<HitArea>& hits, Vector2 point, const GameObject* target) {
  const HitArea* top = nullptr;
  // Hit areas are stored in drawing order, so searching from the back finds the topmost one first.
  for (auto it = hits.rbegin(); it != hits.rend() && !top; ++it)
    if (it->rect.Contains(point)) top = &*it;
  if (!top || !IsSelfOrAncestor(target, top->object)) return false;
  for (const GameObject* o = top->object; o; o = o->parent()) {
    if (!HandlesPointer(*o)) continue;
    // The search stops at the first handler. For a label inside a button, the press climbs from
    // the label to the button, so both are reachable; a panel around them is not, because the
    // button is below it and takes the press.
    return IsSelfOrAncestor(o, target) && ControlsEnabled(*o);
  }
  return false;
}

// A rectangle with the origin at the bottom-left as one from the top-left.
Rect TopDown(const Rect& r, int screenHeight) {
  // On a screen 1000 high, a rectangle with y 100 and height 50 has its top edge at 150, so its
  // new y is 850.
  return {r.x, static_cast<float>(screenHeight) - r.yMax(), r.width, r.height};
}

// The screen box of a label's drawn glyphs (bottom-left origin); none for a
// label without any.
std::optional<Rect> GlyphBox(Text& text, const GraphicVisit& v) {
  text.ForceMeshUpdate();
  std::optional<Rect> box;
  for (const TextCharacterInfo& c : text.textInfo().characterInfo) {
    if (!c.isVisible) continue;
    const Vector2 a = v.ToScreen(c.bottomLeft), b = v.ToScreen(c.topRight);
    // The corners are sorted again because the conversion to screen may swap which one is smaller.
    const Rect quad = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    box = box ? Rect::MinMax(std::min(box->xMin(), quad.xMin()), std::min(box->yMin(), quad.yMin()),
                             std::max(box->xMax(), quad.xMax()), std::max(box->yMax(), quad.yMax()))
              : quad;
  }
  return box;
}

}  // namespace

std::vector<ScreenObject> ListScreenObjects(Engine& engine) {
  Canvas::UpdateCanvases(engine);
  const int width = engine.input().screenWidth();
  const int height = engine.input().screenHeight();
  const Rect screen(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));

  std::vector<ScreenObject> objects;
  // This list and groupsAllow share their index with objects, so all three must be pushed
  // together.
  std::vector<Rect> pointerRects;  // per object, bottom-left origin
  std::vector<bool> groupsAllow;
  std::vector<HitArea> hits;
  std::unordered_set<const GameObject*> seen;
  CanvasWalker::Walk(engine, width, height, [&](const GraphicVisit& v) {
    Graphic& graphic = *v.graphic;
    GameObject& object = graphic.gameObject();
    const Rect local = graphic.rectTransform().rect();
    const Vector2 a = v.ToScreen({local.xMin(), local.yMin(), 0}), b = v.ToScreen({local.xMax(), local.yMax(), 0});
    const Rect full = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    Rect shown = full;
    if (v.clip) shown = shown.Intersect(*v.clip);
    shown = shown.Intersect(screen);
    // Recorded before the duplicate check below, because a second graphic of the same object gets
    // no entry but still takes presses.
    if (graphic.raycastTarget && v.blocksRaycasts) hits.push_back({shown, &object});
    // The empty test comes first, so a graphic that is out of view does not mark its object as
    // seen and a later visible one can still supply the entry.
    if (shown.width <= 0.0f || shown.height <= 0.0f || !seen.insert(&object).second) return;

    ScreenObject entry;
    entry.object = &object;
    entry.name = object.name();
    entry.rect = TopDown(shown, height);
    if (auto* text = dynamic_cast<Text*>(&graphic)) {
      entry.text = text->text();
      entry.labelRect = TopDown(full, height);
      if (const std::optional<Rect> glyphs = GlyphBox(*text, v)) entry.textRect = TopDown(*glyphs, height);
    }
    for (const auto& c : object.components())
      if (const auto* toggle = dynamic_cast<const IToggleState*>(c.get())) entry.active = toggle->isOn();
    objects.push_back(std::move(entry));
    pointerRects.push_back(shown);
    groupsAllow.push_back(v.interactable);
  });
  for (std::size_t i = 0; i < objects.size(); ++i)
    objects[i].interactable = groupsAllow[i] && PressReaches(hits, pointerRects[i].center(), objects[i].object.get());
  return objects;
}

bool NameMatches(const std::string& objectName, const std::string& name) {
  return objectName == name ||
         (objectName.size() > name.size() && objectName.starts_with(name) && objectName[name.size()] == ':');
}

std::vector<ScreenObject> FindInteractable(Engine& engine, const std::string& name) {
  std::vector<ScreenObject> found;
  for (ScreenObject& o : ListScreenObjects(engine))
    if (o.interactable && NameMatches(o.name, name)) found.push_back(std::move(o));
  // Centres are rounded to whole pixels, so 119.8 and 120.1 both fall in row 120 and are ordered
  // by x. Comparing rounded rows also keeps the ordering consistent for the sort, which a
  // tolerance between pairs would not; equal centres stay in drawing order.
  auto row = [](const ScreenObject& o) { return std::lround(o.rect.y + o.rect.height * 0.5f); };
  std::stable_sort(found.begin(), found.end(), [&](const ScreenObject& a, const ScreenObject& b) {
    if (row(a) != row(b)) return row(a) < row(b);
    return a.rect.x + a.rect.width * 0.5f < b.rect.x + b.rect.width * 0.5f;
  });
  return found;
}

}  // namespace velmora
