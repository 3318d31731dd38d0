/*
 * Walks the root canvases in drawing order and hands each shown graphic to a visitor, together
 * with its screen mapping, clip rectangle and group state. Walk sorts the canvases and sets up a
 * CanvasPass for each; Tree then goes through the objects depth first with a stack of states.
 * Child moves a parent's state to a child's transform, and Enter applies the object's groups,
 * visits its graphics and adds its mask. States are passed by value, so what one object changes
 * reaches its descendants but not its siblings.
 */
#include "platform/ui/canvas_walker.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/depth_first.h"
#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

// Inverts ToScreen; local is left untouched when a zero scale makes that impossible.
bool GraphicVisit::ToLocal(Vector2 screen, Vector2& local) const {
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  local = {(screen.x - offset.x) / scale.x, (screen.y - offset.y) / scale.y};
  return true;
}

namespace {

// What an object inherits from those above it. Offset and scale are in world units, while clip is
// already in screen pixels.
struct State {
  Vector3 offset;  // world position of the object's origin
  Vector3 scale{1, 1, 1};
  std::optional<Rect> clip;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

// What the walk asks of a component, by its dynamic type: found once per
// type (a failing dynamic_cast compares type names) and then looked up.
struct Roles {
  bool group = false;
  bool mask = false;
  bool graphic = false;
};
const Roles& RolesOf(const Component& component) {
  // One cache per thread, so lookups need no lock.
  thread_local std::unordered_map<const std::type_info*, Roles> known;
  const std::type_info* type = &typeid(component);
  if (auto it = known.find(type); it != known.end()) return it->second;
  Roles roles;
  roles.group = dynamic_cast<const CanvasGroup*>(&component) != nullptr;
  roles.mask = dynamic_cast<const RectMask2D*>(&component) != nullptr;
  roles.graphic = dynamic_cast<const Graphic*>(&component) != nullptr;
  // The reference stays valid as the cache grows, because an unordered_map does not move its
  // elements when it rehashes.
  return known.emplace(type, roles).first->second;
}

struct CanvasPass {
  const Camera* camera;
  float ppu = 1.0f;
  Vector2 eye;
  Vector2 centre;
  const std::function<void(const GraphicVisit&)>* visit;

  // The screen mapping of an object's local units.
  void Screen(const State& s, Vector2& scale, Vector2& offset) const {
    // Without a camera, world units are screen pixels and pass through unchanged.
    if (!camera) {
      scale = {s.scale.x, s.scale.y};
      offset = {s.offset.x, s.offset.y};
      return;
    }
    scale = {s.scale.x * ppu, s.scale.y * ppu};
    // With 192 pixels per unit, the eye at x = 1 and the centre at 540, an object at x = 3 lands
    // at (3 - 1) * 192 + 540 = 924.
    offset = {(s.offset.x - eye.x) * ppu + centre.x, (s.offset.y - eye.y) * ppu + centre.y};
  }

  // Visits the graphics of the object and returns the state its children
  // start from (its groups and its mask applied).
  State Enter(GameObject& object, State s) {
    RectMask2D* mask = nullptr;
    // Groups are read in a loop of their own before any graphic is visited, so they affect
    // graphics on the same object whatever the component order.
    for (const auto& c : object.components()) {
      const Roles& roles = RolesOf(*c);
      if (roles.group && c->enabled()) {
        const auto* group = static_cast<const CanvasGroup*>(c.get());
        // Under an inherited alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its
        // parents.
        s.alpha = group->ignoreParentGroups ? group->alpha : s.alpha * group->alpha;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        s.interactable = (group->ignoreParentGroups || s.interactable) && group->interactable;
      } else if (roles.mask && c->enabled()) {
        mask = static_cast<RectMask2D*>(c.get());
      }
    }
    GraphicVisit v;
    v.camera = camera;
    Screen(s, v.scale, v.offset);
    v.clip = s.clip;
    v.alpha = s.alpha;
    v.blocksRaycasts = s.blocksRaycasts;
    v.interactable = s.interactable;
    for (const auto& c : object.components()) {
      if (RolesOf(*c).graphic && c->enabled()) {
        v.graphic = static_cast<Graphic*>(c.get());
        (*visit)(v);
      }
    }
    // Applied after the visits, so a mask clips the object's descendants but not its own graphics.
    if (mask) {
      if (auto* rt = RectTransform::Of(object)) {
        const Rect r = rt->rect();
        const Vector2 a = v.ToScreen({r.xMin(), r.yMin(), 0}), b = v.ToScreen({r.xMax(), r.yMax(), 0});
        // A negative scale swaps the corners on screen, so they are put in order again.
        const Rect own = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        // Nested masks can only narrow the clip rectangle.
        s.clip = s.clip ? s.clip->Intersect(own) : own;
      }
    }
    return s;
  }

  // The state of a child: its parent's, moved and scaled by its transform.
  static State Child(const State& parent, const GameObject& child) {
    State s = parent;
    if (const Transform* t = Transform::Of(child)) {
      const Vector3 p = t->localPosition();
      const Vector3 ls = t->localScale();
      // A parent at x = 100 with scale 2 puts a child at local x = 10 at 120. Rotation plays no
      // part in this mapping.
      s.offset = {parent.offset.x + parent.scale.x * p.x, parent.offset.y + parent.scale.y * p.y,
                  parent.offset.z + parent.scale.z * p.z};
      s.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y, parent.scale.z * ls.z};
    }
    return s;
  }

  // The canvas object and its shown descendants, parents before children.
  void Tree(GameObject& root, const State& rootState) {
    // The last entry belongs to the parent of the object being entered. This holds only if the
    // second callback runs just for objects that were entered with Walk::Into.
    std::vector<State> open;  // what each open object hands its children
    VisitDepthFirst(
        root,
        [&](GameObject& object) {
          if (open.empty()) {
            // The root's state already contains its own transform, so Child must not apply it a
            // second time.
            open.push_back(Enter(object, rootState));
            return Walk::Into;
          }
          if (!object.activeSelf()) return Walk::Skip;
          open.push_back(Enter(object, Child(open.back(), object)));
          return Walk::Into;
        },
        [&](GameObject&) { open.pop_back(); });
  }
};

}  // namespace

void CanvasWalker::Walk(Engine& engine, int screenWidth, int screenHeight,
                        const std::function<void(const GraphicVisit&)>& visit) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases(engine);
  // Fitting changes the position and scale of the canvases, so it comes before the walk reads
  // them.
  for (Canvas* c : canvases) c->FitToScreen(screenWidth, screenHeight);
  auto key = [](const Canvas* c) {
    const bool world = c->renderMode == RenderMode::WorldSpace;
    const Camera* cam = c->renderCamera();
    // Compared left to right: world space before screen space, then camera depth, then sorting
    // order. Screen-space canvases use depth 0, which leaves only their sorting order to decide.
    return std::make_tuple(world ? 0 : 1, world && cam ? cam->depth : 0, c->sortingOrder);
  };
  // Stable, so canvases with equal keys keep their scene order from one frame to the next.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  for (Canvas* canvas : canvases) {
    CanvasPass walk{};
    walk.visit = &visit;
    walk.camera = canvas->renderCamera();
    if (canvas->renderMode == RenderMode::WorldSpace) {
      if (!walk.camera) continue;  // nothing shows a world-space canvas without a camera
      walk.ppu = walk.camera->pixelsPerUnit();
      const Transform* eye = Transform::Of(walk.camera->gameObject());
      walk.eye = eye ? eye->position().xy() : Vector2{};
      walk.centre = {static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
    }
    State s;
    if (const Transform* t = Transform::Of(canvas->gameObject())) {
      // World values take in the plain objects that may lie above the canvas.
      s.offset = t->position();
      s.scale = t->lossyScale();
    }
    walk.Tree(canvas->gameObject(), s);
  }
}

}  // namespace velmora
