/*
 * Checks where layout groups put their children and how large they make them. A test builds a
 * container on the canvas, adds a group and children, runs the layout and compares offsets from
 * the container's lower-left corner. Most tests force the layout at once, after all children and
 * settings are in place; the last one relies on Frame() instead. Heights count upwards, so the
 * first child of a vertical group has the largest y.
 */
#include <gmock/gmock.h>

#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

class LayoutTest : public UiTest {
 protected:
  // Puts the container at the canvas's lower-left corner with a fixed size, so the free room in
  // each test is known exactly.
  RectTransform& Container(float w, float h) {
    RectTransform& rt = Widgets::MakeRect(canvas(), "Container", {w, h});
    return Place(rt, 0, 0, w, h);
  }
  RectTransform& Child(RectTransform& parent, const std::string& name, float w, float h) {
    return Widgets::MakeRect(parent.gameObject(), name, {w, h});
  }
  // A child's lower-left corner relative to the container's.
  static Vector2 Offset(const RectTransform& child, const RectTransform& parent) {
    // Takes the difference of world corners, so it does not depend on the anchors or pivot a group
    // gives the child.
    return child.GetWorldCorners()[0].xy() - parent.GetWorldCorners()[0].xy();
  }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  RectTransform& box = Container(300, 500);
  auto* group = box.gameObject().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the expected values show: A starts 10 from the left
  // and 30 below the top.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  RectTransform& a = Child(box, "A", 100, 50);
  RectTransform& b = Child(box, "B", 120, 60);
  // Its height of 1000 would upset every number below if an inactive child took part. It must not
  // add a gap either, so there are two gaps for three visible children.
  RectTransform& hidden = Child(box, "Hidden", 100, 1000);
  hidden.gameObject().SetActive(false);
  RectTransform& c = Child(box, "C", 80, 70);
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  // From the top: 500 - 30 - 50 = 420 for A, then 355 for B and 280 for C. The preferred width
  // takes the widest child, 120 plus 30 of padding; the height adds up to 260.
  EXPECT_EQ(Offset(a, box), (Vector2{10, 500 - 30 - 50}));
  EXPECT_EQ(Offset(b, box), (Vector2{10, 500 - 30 - 50 - 5 - 60}));
  EXPECT_EQ(Offset(c, box), (Vector2{10, 500 - 30 - 50 - 5 - 60 - 5 - 70}));
  EXPECT_EQ(group->PreferredSize(), (Vector2{10 + 20 + 120, 30 + 40 + 50 + 60 + 70 + 10}));
}

TEST_F(LayoutTest, ControlledAndExpandedChildrenFillTheCrossAxis) {
  RectTransform& box = Container(300, 500);
  auto* group = box.gameObject().AddComponent<VerticalLayoutGroup>();
  group->childControlWidth = group->childForceExpandWidth = true;
  group->childControlHeight = true;
  group->padding = {10, 10, 0, 0};
  RectTransform& a = Child(box, "A", 100, 50);
  // With the height controlled by the group, this preferred height replaces the child's own 50, so
  // its bottom lies at 500 - 80 = 420. The width becomes 300 - 10 - 10 = 280.
  a.gameObject().AddComponent<LayoutElement>()->preferredHeight = 80;
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  EXPECT_EQ(a.size(), (Vector2{280, 80}));
  EXPECT_EQ(Offset(a, box), (Vector2{10, 420}));
}

TEST_F(LayoutTest, HorizontalGroupSharesExtraRoomAmongFlexibleChildren) {
  RectTransform& box = Container(400, 100);
  auto* group = box.gameObject().AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = true;
  group->spacing = 10;
  RectTransform& fixed = Child(box, "Fixed", 100, 100);
  fixed.gameObject().AddComponent<LayoutElement>()->preferredWidth = 100;
  RectTransform& grow = Child(box, "Grow", 50, 100);
  auto* element = grow.gameObject().AddComponent<LayoutElement>();
  element->preferredWidth = 50;
  // The preferred widths and the gap take 100 + 10 + 50 = 160 of 400. The other 240 go to the one
  // flexible child, which ends up at 290.
  element->flexibleWidth = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  EXPECT_FLOAT_EQ(fixed.size().x, 100);
  EXPECT_FLOAT_EQ(grow.size().x, 400 - 100 - 10);
  EXPECT_FLOAT_EQ(Offset(grow, box).x, 110);
}

TEST_F(LayoutTest, MiddleCenterAlignmentCentresTheRow) {
  RectTransform& box = Container(400, 100);
  auto* group = box.gameObject().AddComponent<HorizontalLayoutGroup>();
  // Two children of 100 leave 200 of the 400 free, half of it on the left. Vertically, (100 - 40)
  // / 2 = 30 remain below.
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform& a = Child(box, "A", 100, 40);
  RectTransform& b = Child(box, "B", 100, 40);
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  EXPECT_EQ(Offset(a, box), (Vector2{100, 30}));
  EXPECT_EQ(Offset(b, box), (Vector2{200, 30}));
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::StartAxis axis;
  Vector2 fourth;  // lower-left corner of the fourth cell, relative to the container
};

class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, FillsCellsFromTheStartCorner) {
  RectTransform& box = Container(330, 330);
  auto* grid = box.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->startCorner = GetParam().corner;
  grid->startAxis = GetParam().axis;
  std::vector<RectTransform*> cells;
  // Five cells leave the second row incomplete, which tests the rounding up to two rows. Their own
  // size of 10 must give way to the cell size.
  for (int i = 0; i < 5; ++i) cells.push_back(&Child(box, "Cell" + std::to_string(i), 10, 10));
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  EXPECT_EQ(cells[3]->size(), (Vector2{100, 100}));
  EXPECT_EQ(Offset(*cells[3], box), GetParam().fourth);
  // Three columns and two gaps make 3 * 100 + 2 * 10 = 320, and two rows make 2 * 100 + 10 = 210.
  EXPECT_EQ(grid->PreferredSize(), (Vector2{320, 210}));
}

// The block of cells, 320 x 210, sits at the top left of the 330 x 330 container whatever the
// start corner is; the corner just changes the order of filling within it. So the rightmost column
// starts at 220, not 230, and the lower row at 330 - 210 = 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        // Rows of three from the top-left: the fourth cell starts the second row.
        GridCase{"UpperLeftRows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Horizontal, {0, 120}},
        GridCase{"UpperRightRows", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::StartAxis::Horizontal, {220, 120}},
        GridCase{"LowerLeftRows", GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::StartAxis::Horizontal, {0, 230}},
        // Columns of two (five cells in three columns): the fourth is the second column's second.
        GridCase{"UpperLeftColumns", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::StartAxis::Vertical, {110, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, InstantiatedChildIsPlacedByAForcedLayoutAtOnce) {
  // Starts with no height at all, so the final height can come from the fitter alone.
  RectTransform& content = Container(300, 0);
  auto* group = content.gameObject().AddComponent<VerticalLayoutGroup>();
  group->childControlHeight = true;
  auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  // The function sets up each new object, so all three lines begin with the same size and font.
  Prefab line{"Line", [](GameObject& o) {
                RectTransform::Ensure(o).SetSizeDelta({300, 10});
                auto* text = o.AddComponent<Text>();
                text->SetFontSize(30);
              }};
  for (int i = 0; i < 3; ++i) {
    Text* text = Instantiate<Text>(line, content.gameObject());
    ASSERT_NE(text, nullptr);
    text->SetText("line " + std::to_string(i));
    EXPECT_EQ(text->gameObject().GetSiblingIndex(), i);  // the last child
  }
  // No frame has run since the texts were set, so this call has to measure them, place the lines
  // and resize the content by itself.
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float lineHeight = content.gameObject().child(0)->GetComponent<Text>()->preferredHeight();
  EXPECT_GT(lineHeight, 30.0f);
  EXPECT_FLOAT_EQ(content.size().y, 3 * lineHeight);  // the fitter grew the content
  // The third line ends exactly at the content's bottom edge, because the group adds no spacing or
  // padding here.
  EXPECT_FLOAT_EQ(Offset(*RectTransform::Of(*content.gameObject().child(2)), content).y, 0.0f);
}

TEST_F(LayoutTest, InstantiateGivesPlainObjectsATransformOfTheRightKind) {
  // Builds nothing, so any transform found below was supplied by the instantiation, which follows
  // the parent: a RectTransform under the canvas, a plain Transform under a world object.
  Prefab empty{"Empty", [](GameObject&) {}};
  GameObject* ui = InstantiateUnder(empty, canvas());
  EXPECT_NE(RectTransform::Of(*ui), nullptr);
  GameObject* plain = engine().CreateObject("World");
  GameObject* marker = InstantiateUnder(empty, *plain);
  EXPECT_NE(Transform::Of(*marker), nullptr);
  EXPECT_EQ(RectTransform::Of(*marker), nullptr);
  // The object has no Text to return, so a caller must expect null.
  EXPECT_EQ(Instantiate<Text>(empty, canvas()), nullptr);
}

TEST_F(LayoutTest, LayoutIsUpdatedBeforeEveryFrameIsDrawn) {
  RectTransform& box = Container(300, 500);
  box.gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& a = Child(box, "A", 100, 50);
  Frame();
  EXPECT_EQ(Offset(a, box), (Vector2{0, 450}));
  RectTransform& b = Child(box, "B", 100, 50);
  // Reordering has to be enough to cause a new layout: B takes the top place at 500 - 50 = 450 and
  // A drops to 400.
  b.gameObject().SetAsFirstSibling();
  Frame();
  EXPECT_EQ(Offset(b, box), (Vector2{0, 450}));
  EXPECT_EQ(Offset(a, box), (Vector2{0, 400}));
}

}  // namespace
}  // namespace velmora::testing
