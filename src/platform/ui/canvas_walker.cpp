#include "platform/ui/canvas_walker.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

bool GraphicVisit::ToLocal(Vector2 screen, Vector2& local) const {
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  local = {(screen.x - offset.x) / scale.x, (screen.y - offset.y) / scale.y};
  return true;
}

namespace {

struct State {
  Vector3 offset;  // world position of the object's origin
  Vector3 scale{1, 1, 1};
  std::optional<Rect> clip;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

struct CanvasPass {
  const Camera* camera;
  float ppu = 1.0f;
  Vector2 eye;
  Vector2 centre;
  const std::function<void(const GraphicVisit&)>* visit;

  // The screen mapping of an object's local units.
  void Screen(const State& s, Vector2& scale, Vector2& offset) const {
    if (!camera) {
      scale = {s.scale.x, s.scale.y};
      offset = {s.offset.x, s.offset.y};
      return;
    }
    scale = {s.scale.x * ppu, s.scale.y * ppu};
    offset = {(s.offset.x - eye.x) * ppu + centre.x, (s.offset.y - eye.y) * ppu + centre.y};
  }

  void Object(GameObject& object, State s) {
    RectMask2D* mask = nullptr;
    for (const auto& c : object.components()) {
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled()) {
        s.alpha = group->ignoreParentGroups ? group->alpha : s.alpha * group->alpha;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        s.interactable = (group->ignoreParentGroups || s.interactable) && group->interactable;
      } else if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->enabled()) {
        mask = m;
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
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
        v.graphic = g;
        (*visit)(v);
      }
    }
    if (mask) {
      if (auto* rt = RectTransform::Of(object)) {
        const Rect r = rt->rect();
        const Vector2 a = v.ToScreen({r.xMin(), r.yMin(), 0}), b = v.ToScreen({r.xMax(), r.yMax(), 0});
        const Rect own = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        s.clip = s.clip ? s.clip->Intersect(own) : own;
      }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
      GameObject& child = *object.child(i);
      if (!child.activeSelf()) continue;
      State cs = s;
      if (const Transform* t = Transform::Of(child)) {
        const Vector3 p = t->localPosition();
        const Vector3 ls = t->localScale();
        cs.offset = {s.offset.x + s.scale.x * p.x, s.offset.y + s.scale.y * p.y, s.offset.z + s.scale.z * p.z};
        cs.scale = {s.scale.x * ls.x, s.scale.y * ls.y, s.scale.z * ls.z};
      }
      Object(child, cs);
    }
  }
};

}  // namespace

void CanvasWalker::Walk(Engine& engine, int screenWidth, int screenHeight,
                        const std::function<void(const GraphicVisit&)>& visit) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases(engine);
  for (Canvas* c : canvases) c->FitToScreen(screenWidth, screenHeight);
  auto key = [](const Canvas* c) {
    const bool world = c->renderMode == RenderMode::WorldSpace;
    const Camera* cam = c->renderCamera();
    return std::make_tuple(world ? 0 : 1, world && cam ? cam->depth : 0, c->sortingOrder);
  };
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
      s.offset = t->position();
      s.scale = t->lossyScale();
    }
    walk.Object(canvas->gameObject(), s);
  }
}

}  // namespace velmora
