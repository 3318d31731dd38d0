#pragma once

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velmora {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Overrides the sizes a layout group reads from a child (negative: unset).
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;   // share of the extra space (0 or unset: none)
  float flexibleHeight = -1.0f;
};

// Arranges the shown children of its object. Groups are laid out at every
// canvas update (before the frame is drawn) and at once by
// LayoutRebuilder::ForceRebuildLayoutImmediate. A group anchors each child
// at its parent's top-left corner and sets its anchoredPosition (and its
// size when it controls the size).
class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays out the children in the current rectangle.
  virtual void SetLayout() = 0;
  // The size the group wants for its children (padding included).
  virtual Vector2 PreferredSize() = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;   // set the children's widths
  bool childControlHeight = false;  // set the children's heights
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void SetLayout() override;
  Vector2 PreferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of a fixed size in rows (StartAxis Horizontal) or columns, filled
// from the start corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 PreferredSize() override;

 private:
  void ColumnsAndRows(int count, int& columns, int& rows);
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its own rectangle to the preferred size of its layout group or text
// (a scroll view's content grows with its rows this way).
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

namespace LayoutRebuilder {
// Lays out the subtree of the element now: size fitters and groups, inner
// ones first where sizes flow up, outer ones first where positions flow down.
void ForceRebuildLayoutImmediate(RectTransform& root);
// What a layout group reads of a child.
float GetPreferredSize(RectTransform& element, Axis axis);
float GetFlexibleSize(RectTransform& element, Axis axis);
}  // namespace LayoutRebuilder

}  // namespace velmora
