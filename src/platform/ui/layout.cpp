/*
 * Computes sizes and positions for UI elements arranged in rows, columns or grids. A rebuild walks
 * the tree twice: fitters first set their own rectangles from preferred sizes, then groups place
 * their children from the outside in. Both group kinds collect children through LayoutChildren and
 * write results through SetChildAlongAxis, one axis at a time, with axis 0 for x and 1 for y.
 * Nothing is cached between calls, so each pass reads the rectangles as the previous steps left
 * them.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/depth_first.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace velmora {
namespace {

int Index(Axis axis) { return axis == Axis::Horizontal ? 0 : 1; }
float Get(Vector2 v, int i) { return i == 0 ? v.x : v.y; }
void Put(Vector2& v, int i, float value) { (i == 0 ? v.x : v.y) = value; }

// The shown children a group arranges.
std::vector<RectTransform*> LayoutChildren(const GameObject& object) {
  // Child order is kept, because a child's index in this list decides its slot. A disabled
  // LayoutElement cannot take its object out of the layout.
  std::vector<RectTransform*> out;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (!child.activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(child);
    if (!rt) continue;
    if (const auto* le = child.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Places a child along one axis: `pos` from the parent's left (x) or top (y)
// edge, with `size` when the group controls it. Anchors go to the top-left.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool controlSize) {
  Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
  // Both anchors meet in one point on this axis, so sizeDelta is the child's real size and can be
  // used as such below.
  Put(anchorMin, axis, axis == 0 ? 0.0f : 1.0f);
  Put(anchorMax, axis, axis == 0 ? 0.0f : 1.0f);
  child.SetAnchors(anchorMin, anchorMax);
  Vector2 sizeDelta = child.sizeDelta();
  if (controlSize) Put(sizeDelta, axis, size);
  child.SetSizeDelta(sizeDelta);
  const float actual = Get(sizeDelta, axis);
  Vector2 anchored = child.anchoredPosition();
  const float pivot = Get(child.pivot(), axis);
  // Turns an edge distance into a pivot position; y is negated because local y grows upwards from
  // the top anchor. With pos 10 and pivot 0.5, a width of 100 gives x = 60 and a height of 40
  // gives y = -30.
  Put(anchored, axis, axis == 0 ? pos + actual * pivot : -pos - actual * (1.0f - pivot));
  child.SetAnchoredPosition(anchored);
}

float AlignmentFraction(TextAnchor a, int axis) {
  // Reads the anchor's number as a cell of a 3 by 3 table: value 5 is column 2, row 1, giving 1.0
  // across and 0.5 down.
  const int k = axis == 0 ? static_cast<int>(a) % 3 : static_cast<int>(a) / 3;
  return static_cast<float>(k) * 0.5f;
}

float PaddingStart(const Padding& p, int axis) { return axis == 0 ? p.left : p.top; }
float PaddingTotal(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }

}  // namespace

namespace LayoutRebuilder {

// The first source that applies wins: a LayoutElement's preferred size, an enabled group, an
// enabled text, then the current size. The minimum holds for all of them, so preferred 30 with
// minimum 50 gives 50.
float GetPreferredSize(RectTransform& element, Axis axis) {
  const int i = Index(axis);
  GameObject& o = element.gameObject();
  float minimum = 0.0f;
  if (const auto* le = o.GetComponent<LayoutElement>(); le && le->enabled()) {
    const float pref = i == 0 ? le->preferredWidth : le->preferredHeight;
    minimum = std::max(0.0f, i == 0 ? le->minWidth : le->minHeight);
    if (pref >= 0.0f) return std::max(pref, minimum);
  }
  float pref;
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled())
    pref = Get(group->PreferredSize(), i);
  else if (auto* text = o.GetComponent<Text>(); text && text->enabled())
    pref = i == 0 ? text->preferredWidth() : text->preferredHeight();
  else
    pref = Get(element.size(), i);
  return std::max(pref, minimum);
}

float GetFlexibleSize(RectTransform& element, Axis axis) {
  if (const auto* le = element.gameObject().GetComponent<LayoutElement>(); le && le->enabled()) {
    const float flex = axis == Axis::Horizontal ? le->flexibleWidth : le->flexibleHeight;
    return std::max(flex, 0.0f);
  }
  return 0.0f;
}

// Sizing has to finish before placing, since groups read the sizes that fitters set. An object
// that is switched off is skipped together with its subtree.
void ForceRebuildLayoutImmediate(RectTransform& root) {
  auto shown = [](GameObject& o) { return o.activeSelf() ? Walk::Into : Walk::Skip; };
  // Sizes flow up: a fitter after the fitters below it.
  VisitDepthFirst(root.gameObject(), shown, [](GameObject& o) {
    if (auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
  });
  // Positions flow down: a group before the groups below it.
  VisitDepthFirst(root.gameObject(), [](GameObject& o) {
    if (!o.activeSelf()) return Walk::Skip;
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
    return Walk::Into;
  });
}

}  // namespace LayoutRebuilder

void ContentSizeFitter::Fit() {
  RectTransform& rt = RectTransform::Ensure(gameObject());
  // Width goes first because a preferred height can depend on it: a flexible grid counts its
  // columns, and so its rows, from the current width.
  if (horizontalFit == FitMode::PreferredSize)
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, LayoutRebuilder::GetPreferredSize(rt, Axis::Horizontal));
  if (verticalFit == FitMode::PreferredSize)
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, LayoutRebuilder::GetPreferredSize(rt, Axis::Vertical));
}

namespace {
// A child's size on one axis and its weight when spare room is shared out.
struct ChildSize {
  float size;
  float flexible;
};

ChildSize SizeOf(RectTransform& child, int axis, bool control, bool forceExpand) {
  const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  // An uncontrolled child keeps its current size and ignores its LayoutElement here; force-expand
  // alone gives it a share of the room.
  if (!control) return {Get(child.size(), axis), forceExpand ? 1.0f : 0.0f};
  float flexible = LayoutRebuilder::GetFlexibleSize(child, a);
  if (forceExpand) flexible = std::max(flexible, 1.0f);
  return {LayoutRebuilder::GetPreferredSize(child, a), flexible};
}
}  // namespace

// Sums sizes and gaps along the main axis and takes the largest child across it. Widths 50, 30 and
// 20 in a row with spacing 5 and padding 4 on both sides give 100 + 10 + 8 = 118.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  const auto children = LayoutChildren(gameObject());
  const int main = vertical_ ? 1 : 0;
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0.0f;
    for (RectTransform* c : children) {
      const float s = SizeOf(*c, axis, control, false).size;
      total = axis == main ? total + s : std::max(total, s);
    }
    if (axis == main && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    Put(result, axis, total + PaddingTotal(padding, axis));
  }
  return result;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform& rt = RectTransform::Ensure(gameObject());
  auto children = LayoutChildren(gameObject());
  // The list is reversed rather than the positions, so padding and alignment still count from the
  // same side.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Rect r = rt.rect();
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float innerMain = Get(r.size(), main) - PaddingTotal(padding, main);
  const float innerCross = Get(r.size(), cross) - PaddingTotal(padding, cross);

  // Sizes along the main axis; extra room goes to flexible children.
  std::vector<ChildSize> sizes;
  float total = 0.0f, flexTotal = 0.0f;
  for (RectTransform* c : children) {
    sizes.push_back(SizeOf(*c, main, controlMain, expandMain));
    total += sizes.back().size;
    flexTotal += sizes.back().flexible;
  }
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  // Negative when the children don't fit; sizes are then left unshrunk and the row runs past the
  // end.
  const float extra = innerMain - total;
  float lead = 0.0f;  // alignment offset when nothing takes the extra room
  // With 300 inside, children of 100 and 50, spacing 10 and weights 1 and 3, the extra 140 splits
  // into 35 and 105, giving 135 and 155.
  if (extra > 0.0f && flexTotal > 0.0f) {
    // Controlled sizes grow; uncontrolled children get wider slots instead.
    for (auto& s : sizes) s.size += extra * s.flexible / flexTotal;
  } else if (extra > 0.0f) {
    lead = extra * AlignmentFraction(childAlignment, main);
  }

  float pos = PaddingStart(padding, main) + lead;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const float slot = sizes[i].size;
    // An uncontrolled child may be smaller than its slot and is aligned within it: 100 in a slot
    // of 150, centred, starts 25 in.
    const float own = controlMain ? slot : Get(child.size(), main);
    SetChildAlongAxis(child, main, pos + (slot - own) * AlignmentFraction(childAlignment, main), own, controlMain);

    float crossSize = Get(child.size(), cross);
    if (controlCross) {
      const Axis a = cross == 0 ? Axis::Horizontal : Axis::Vertical;
      const bool fill = expandCross || LayoutRebuilder::GetFlexibleSize(child, a) > 0.0f;
      // Read after the main axis is written, so in a row that controls widths a nested flexible
      // grid reports its height for the new width. Unlike the main axis, the result is capped to
      // the room inside.
      crossSize = fill ? innerCross : std::min(LayoutRebuilder::GetPreferredSize(child, a), innerCross);
    } else if (expandCross) {
      crossSize = Get(child.size(), cross);
    }
    const float crossPos =
        PaddingStart(padding, cross) + (innerCross - crossSize) * AlignmentFraction(childAlignment, cross);
    SetChildAlongAxis(child, cross, crossPos, crossSize, controlCross);
    pos += slot + spacing;
  }
}

void GridLayoutGroup::ColumnsAndRows(int count, int& columns, int& rows) {
  const Rect r = RectTransform::Ensure(gameObject()).rect();
  // Counting at least one child keeps rows and columns at 1 or more, so the divisions here and in
  // SetLayout are never by zero.
  const int n = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(constraintCount, 1);
      // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (n + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = std::max(constraintCount, 1);
      columns = (n + rows - 1) / rows;
      break;
    case Constraint::Flexible: {
      // One spacing is added because n cells have only n - 1 gaps. Width 320 with cells of 100 and
      // spacing 10 gives 330 / 110 = 3 columns; the small term below keeps rounding from losing an
      // exact fit.
      const float width = r.width - padding.left - padding.right + spacing.x;
      const float step = cellSize.x + spacing.x;
      columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor(width / step + 0.001f))) : 1;
      // Capped to the child count so that alignment works on the columns in use; a fixed column
      // count is not capped.
      columns = std::min(columns, n);
      rows = (n + columns - 1) / columns;
      break;
    }
  }
}

Vector2 GridLayoutGroup::PreferredSize() {
  const int count = static_cast<int>(LayoutChildren(gameObject()).size());
  int columns = 1, rows = 1;
  ColumnsAndRows(count, columns, rows);
  // An empty grid asks for its padding alone, although the helper reports one cell.
  if (count == 0) rows = columns = 0;
  auto extent = [](int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
  };
  return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
  const auto children = LayoutChildren(gameObject());
  if (children.empty()) return;
  const Rect r = RectTransform::Ensure(gameObject()).rect();
  int columns = 1, rows = 1;
  ColumnsAndRows(static_cast<int>(children.size()), columns, rows);
  const float blockW = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
  const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
  // Alignment moves the block as a whole, so a partly filled last row is not centred by itself.
  const float startX =
      padding.left + (r.width - padding.left - padding.right - blockW) * AlignmentFraction(childAlignment, 0);
  const float startY =
      padding.top + (r.height - padding.top - padding.bottom - blockH) * AlignmentFraction(childAlignment, 1);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int k = static_cast<int>(i);
    // In 3 columns, child 4 lands in column 1, row 1; filled by columns with 2 rows, it lands in
    // column 2, row 0. The corner flips below then mirror these indices.
    int col = startAxis == StartAxis::Horizontal ? k % columns : k / rows;
    int row = startAxis == StartAxis::Horizontal ? k / columns : k % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    SetChildAlongAxis(*children[i], 0, startX + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x, true);
    SetChildAlongAxis(*children[i], 1, startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y, true);
  }
}

}  // namespace velmora
