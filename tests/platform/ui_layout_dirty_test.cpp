// Canvases lay out again only after something that can move a layout changed.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/depth_first.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

// Provides a settled box in which a vertical group stacks A, B, C and a label, and counts the
// canvas's layout passes. Tests compare the count before and after a step, so its absolute value
// does not matter.
class LayoutDirtyTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform& box = Widgets::MakeRect(canvas(), "Box", {300, 500});
    Place(box, 0, 0, 300, 500);
    box.gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 5;
    box_ = &box;
    for (const char* name : {"A", "B", "C"}) Widgets::MakeRect(box.gameObject(), name, {100, 50});
    label_ = &Widgets::MakeLabel(box.gameObject(), "Label", "12", 20, Theme::kText, TextAnchor::UpperLeft, {100, 30});
    // The box's height follows its children, so a change to a child can alter the box's size as
    // well as the places of its siblings.
    box.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    canvas_ = canvas().GetComponent<Canvas>();
    // Works off the layout that building the box asked for, so that later passes come from the
    // test's own changes.
    Frame(2);
  }
  int passes() const { return canvas_->layoutPasses(); }
  // Looks the child up by its current sibling position, so after a reorder the same index can mean
  // another object.
  RectTransform& Item(std::size_t i) { return *RectTransform::Of(*box_->gameObject().child(i)); }
  float Top(std::size_t i) { return Item(i).anchoredPosition().y; }

  Canvas* canvas_ = nullptr;
  RectTransform* box_ = nullptr;
  Text* label_ = nullptr;
};

TEST_F(LayoutDirtyTest, AnUnchangedFrameLaysNothingOut) {
  const int before = passes();
  const float top = Top(2);
  Frame(5);
  EXPECT_EQ(passes(), before);
  EXPECT_EQ(Top(2), top);
}

struct ChangeCase {
  const char* name;
  // Receives everything a case might need; each case leaves the parameters it does not use
  // unnamed.
  std::function<void(Engine&, HeadlessInput&, RectTransform& box, Text& label)> change;
};

// LayoutDirtyTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LayoutChangeTest : public LayoutDirtyTest, public ::testing::WithParamInterface<ChangeCase> {};

// After each change the canvas lays out once, to the same places a forced
// layout gives, and the frames after it lay out nothing.
TEST_P(LayoutChangeTest, AChangeLaysOutOnceAndLikeAForcedLayout) {
  GetParam().change(engine(), input(), *box_, *label_);
  // Read after the change and before the frame: the change may only ask for a layout, and the one
  // pass has to happen inside Frame().
  const int before = passes();
  Frame();
  EXPECT_EQ(passes(), before + 1);
  std::vector<Vector2> placed;
  // The children are counted after the frame, so an added child is included in the comparison.
  for (std::size_t i = 0; i < box_->gameObject().childCount(); ++i) placed.push_back(Item(i).anchoredPosition());
  const Vector2 size = box_->sizeDelta();
  // Lays out regardless of what was marked as changed. If the frame's own pass had missed
  // something, a position or the box's size would move here.
  Canvas::ForceUpdateCanvases();
  for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(Item(i).anchoredPosition(), placed[i]) << i;
  EXPECT_EQ(box_->sizeDelta(), size);
  // Read afresh, so passes made by the forced layout do not count against the quiet frames that
  // follow.
  const int after = passes();
  Frame(3);
  EXPECT_EQ(passes(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChangeTest,
    ::testing::Values(
        ChangeCase{"ChildResized", [](Engine&, HeadlessInput&, RectTransform& box, Text&) {
                     // A grows from 50 to 80, so everything stacked below it has to move down by
                     // 30.
                     RectTransform::Of(*box.gameObject().child(0))->SetSizeDelta({100, 80});
                   }},
        ChangeCase{"ChildHidden", [](Engine&, HeadlessInput&, RectTransform& box, Text&) { box.gameObject().child(1)->SetActive(false); }},
        ChangeCase{"ChildMovedFirst", [](Engine&, HeadlessInput&, RectTransform& box, Text&) { box.gameObject().child(2)->SetAsFirstSibling(); }},
        ChangeCase{"ChildAdded", [](Engine&, HeadlessInput&, RectTransform& box, Text&) { Widgets::MakeRect(box.gameObject(), "D", {100, 40}); }},
        ChangeCase{"ChildDestroyed", [](Engine& engine, HeadlessInput&, RectTransform& box, Text&) { engine.Destroy(box.gameObject().child(0)); }},
        ChangeCase{"TextLonger", [](Engine&, HeadlessInput&, RectTransform&, Text& label) { label.SetText("12\n34\n56"); }},
        ChangeCase{"GroupDisabled", [](Engine&, HeadlessInput&, RectTransform& box, Text&) { box.gameObject().GetComponent<VerticalLayoutGroup>()->SetEnabled(false); }},
        ChangeCase{"BoxMoved", [](Engine&, HeadlessInput&, RectTransform& box, Text&) { box.SetAnchoredPosition({20, 30}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutDirtyTest, SettingTheSameValueIsNoChange) {
  const int before = passes();
  // The three calls repeat values that SetUp left in place: A's size, B being active and the
  // label's text "12".
  Item(0).SetSizeDelta(Item(0).sizeDelta());
  box_->gameObject().child(1)->SetActive(true);
  label_->SetText("12");
  Frame();
  EXPECT_EQ(passes(), before);
}

TEST(DepthFirstTest, VisitsParentsBeforeChildrenAndAfterStepsFromTheLeaves) {
  Engine engine;
  GameObject& root = *engine.CreateObject("R");
  GameObject& a = *root.CreateChild("A");
  a.CreateChild("A1");
  a.CreateChild("A2");
  root.CreateChild("B")->CreateChild("B1");
  std::vector<std::string> journal;
  // The first callback runs before an object's children and the second, marked "/", once its whole
  // subtree is done. A first callback that returns nothing enters every child, and a walk that
  // reaches the end returns true.
  EXPECT_TRUE(VisitDepthFirst(
      root, [&](GameObject& o) { journal.push_back(o.name()); },
      [&](GameObject& o) { journal.push_back("/" + o.name()); }));
  EXPECT_THAT(journal, ::testing::ElementsAre("R", "A", "A1", "/A1", "A2", "/A2", "/A", "B", "B1", "/B1", "/B", "/R"));
}

TEST(DepthFirstTest, SkipLeavesOutASubtreeAndStopEndsTheWalk) {
  Engine engine;
  GameObject& root = *engine.CreateObject("R");
  root.CreateChild("A")->CreateChild("A1");
  root.CreateChild("B");
  root.CreateChild("C");
  std::vector<std::string> journal;
  EXPECT_FALSE(VisitDepthFirst(
      root,
      [&](GameObject& o) {
        journal.push_back(o.name());
        // Skipping A leaves out A1 and also A's own closing step, so "/A" is missing from the
        // journal.
        if (o.name() == "A") return Walk::Skip;
        // Stopping at B ends everything at once: C is not visited, and no closing step runs, not
        // even for the root. The false result tells the caller that the walk was cut short.
        return o.name() == "B" ? Walk::Stop : Walk::Into;
      },
      [&](GameObject& o) { journal.push_back("/" + o.name()); }));
  EXPECT_THAT(journal, ::testing::ElementsAre("R", "A", "B"));
}

}  // namespace
}  // namespace velmora::testing
