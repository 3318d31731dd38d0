#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/core/raster.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"
#include "platform/ui/mesh.h"

namespace velmora {

class Canvas;
class RectTransform;

// Base of everything a canvas draws. A graphic keeps its mesh in local
// units and rebuilds it only when marked dirty (its content, colour or
// rectangle size changed); moving an element does not rebuild its mesh.
class Graphic : public Component {
 public:
  // Multiplied into every vertex when drawn; changing it rebuilds nothing.
  const Color& color() const { return color_; }
  virtual void SetColor(const Color& color) { color_ = color; }

  // Whether the element takes part in raycasts (pointer hits).
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  // Texture of the mesh (nullptr: untextured, vertex colours only).
  virtual std::shared_ptr<const Raster> mainTexture() const { return nullptr; }

  // A colour multiplied into the drawn colour without changing color();
  // buttons use it for their pressed and disabled tints.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  // Rebuilds the mesh at the next canvas update.
  void SetVerticesDirty() { dirty_ = true; }
  bool verticesDirty() const { return dirty_; }

  // The mesh in local units, rebuilt first when dirty or when the rectangle
  // size or the on-screen pixel size changed. pixelSize: local units per
  // screen pixel (shapes use it for their soft edge).
  const UIMesh& mesh(float pixelSize);
  // Bounds of the last built mesh in local units.
  const Rect& meshBounds() const { return meshBounds_; }
  // Whether the last built mesh is a quad list, and the bounds of its runs of quads.
  const QuadRuns& meshQuadRuns() const { return meshQuadRuns_; }
  int meshBuildCount() const { return meshBuilds_; }
  // Whether the graphic draws anything at all.
  virtual bool HasContent() const { return true; }

 protected:
  virtual void PopulateMesh(UIMesh& mesh, float pixelSize) = 0;
  // Whether a mesh built for another pixel size must be rebuilt.
  virtual bool MeshOutdated(float pixelSize) const { return false; }
  float builtPixelSize() const { return builtPixelSize_; }

  UIMesh mesh_;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool dirty_ = true;
  // The local rectangle the mesh was built for: a new size or a new pivot
  // (which moves the rectangle around the object's origin) builds it again.
  Rect builtRect_{0.0f, 0.0f, -1.0f, -1.0f};
  Rect meshBounds_;
  QuadRuns meshQuadRuns_;
  float builtPixelSize_ = -1.0f;
  int meshBuilds_ = 0;
};

// Clips the drawing and the pointer hits of every graphic below its object
// to its rectangle (scroll views use it on their viewport).
class RectMask2D : public Component {};

// Multiplies the alpha of every graphic below its object and can make the
// subtree ignore the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace velmora
