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

// Whether screen positions within [x0, x1] x [y0, y1] all miss the visible rectangle.
bool Misses(float x0, float y0, float x1, float y1, const Rect& visible) {
  return x1 < visible.xMin() || x0 > visible.xMax() || y1 < visible.yMin() || y0 > visible.yMax();
}

// Adds the quads of a quad mesh whose screen rectangles meet the visible
// rectangle (a label reaching far past the view keeps only what can show);
// quads collapsed to a line or a point cover nothing and are left out too.
// Runs of quads whose bounds miss the view are passed over at once: the
// mapping to the screen keeps the order of coordinates on each axis, so
// their quads would all be left out. The quads are made in the list itself.
void AddVisibleQuads(const GraphicVisit& v, const UIMesh& mesh, const QuadRuns& runs, const Color& color,
                     const Rect& visible, const std::shared_ptr<const Raster>& texture, DrawList& list) {
  list.AddQuadsInPlace(texture, mesh.vertices.size() / 4, [&](std::vector<Vertex>& out) {
    for (std::size_t first = 0; first + 3 < mesh.vertices.size(); first += 4) {
      if (first % (QuadRuns::kQuadsPerRun * 4) == 0) {
        const QuadRuns::Bounds& run = runs.runs[first / (QuadRuns::kQuadsPerRun * 4)];
        const Vector2 a = v.ToScreen({run.lo.x, run.lo.y, 0}), b = v.ToScreen({run.hi.x, run.hi.y, 0});
        if (run.finite &&
            Misses(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), visible)) {
          first += QuadRuns::kQuadsPerRun * 4 - 4;
          continue;
        }
      }
      Vector2 p[4];
      for (int k = 0; k < 4; ++k) p[k] = v.ToScreen(mesh.vertices[first + k].position);
      const float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
      const float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
      if (x1 <= x0 || y1 <= y0 || Misses(x0, y0, x1, y1, visible)) continue;
      for (int k = 0; k < 4; ++k) {
        const UIVertex& u = mesh.vertices[first + k];
        out.push_back({p[k], Multiply(u.color, color), u.uv});
      }
    }
  });
}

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

  // Clip only where the element reaches past its clip rectangle.
  const bool needsClip = v.clip && !(onScreen.xMin() >= v.clip->xMin() && onScreen.xMax() <= v.clip->xMax() &&
                                     onScreen.yMin() >= v.clip->yMin() && onScreen.yMax() <= v.clip->yMax());
  list.SetClip(needsClip ? v.clip : std::nullopt);
  // Quad meshes (glyphs, images, rectangles) stay quads, which a renderer
  // can draw as rectangles.
  if (g.meshQuadRuns().quadList) {
    AddVisibleQuads(v, mesh, g.meshQuadRuns(), color, visible, g.mainTexture(), list);
    return;
  }
  scratch.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& u = mesh.vertices[i];
    scratch[i] = {v.ToScreen(u.position), Multiply(u.color, color), u.uv};
  }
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
