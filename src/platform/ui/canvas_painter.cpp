#include "platform/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/theme.h"

namespace velmora {
namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void PaintGraphic(const GraphicVisit& v, const Rect& screen, DrawList& list, std::vector<Vertex>& scratch) {
  Graphic& g = *v.graphic;
  if (!g.HasContent()) return;
  Color color = Multiply(g.color(), g.tint());
  color.a *= v.alpha;
  if (color.a <= 1.0f / 512.0f) return;
  const float sx = std::fabs(v.scale.x), sy = std::fabs(v.scale.y);
  if (sx == 0.0f || sy == 0.0f || !std::isfinite(sx) || !std::isfinite(sy)) return;
  const float pixelSize = 1.0f / std::sqrt(sx * sy);
  const UIMesh& mesh = g.mesh(pixelSize);
  if (mesh.indices.empty()) return;

  const Rect b = g.meshBounds();
  const Vector2 p0 = v.ToScreen({b.xMin(), b.yMin(), 0}), p1 = v.ToScreen({b.xMax(), b.yMax(), 0});
  const Rect onScreen =
      Rect::MinMax(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y));
  const Rect visible = v.clip ? v.clip->Intersect(screen) : screen;
  if (visible.width <= 0.0f || visible.height <= 0.0f) return;
  // A zero-width bound (a collapsed mesh) still overlaps nothing.
  if (onScreen.xMax() < visible.xMin() || onScreen.xMin() > visible.xMax() || onScreen.yMax() < visible.yMin() ||
      onScreen.yMin() > visible.yMax())
    return;

  scratch.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& u = mesh.vertices[i];
    scratch[i] = {v.ToScreen(u.position), Multiply(u.color, color), u.uv};
  }
  // Clip only where the element reaches past its clip rectangle.
  const bool needsClip = v.clip && !(onScreen.xMin() >= v.clip->xMin() && onScreen.xMax() <= v.clip->xMax() &&
                                     onScreen.yMin() >= v.clip->yMin() && onScreen.yMax() <= v.clip->yMax());
  list.SetClip(needsClip ? v.clip : std::nullopt);
  list.AddTriangles(g.mainTexture(), scratch, mesh.indices);
}

}  // namespace

void CanvasPainter::BuildFrame(Engine& engine, DrawList& list, int screenWidth, int screenHeight) {
  Canvas::UpdateCanvases(engine);
  list.Clear();
  const Camera* main = Camera::main();
  list.SetClearColor(main ? main->backgroundColor : Theme::kBackground);
  const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  std::vector<Vertex> scratch;
  CanvasWalker::Walk(engine, screenWidth, screenHeight,
                     [&](const GraphicVisit& v) { PaintGraphic(v, screen, list, scratch); });
  list.SetClip(std::nullopt);
  // Glyphs met while building are pushed once, before the frame is drawn.
  FontLibrary::CommitAtlases();
}

void CanvasPainter::Render(Engine& engine, Renderer& renderer) {
  static DrawList list;
  BuildFrame(engine, list, renderer.width(), renderer.height());
  renderer.Submit(list);
  renderer.Present();
  list.Clear();  // no rasters are kept alive by a drawn frame
}

}  // namespace velmora
