/*
 * Checks how anchors, pivot, size delta and anchored position become a local rectangle and world
 * corners, and how screen points convert back into local ones. The fixture gives the child a
 * parent whose edges lie at x = -500 and 500 and y = -250 and 250, so expected corners can be
 * worked out by hand. The placement table runs through one parameterised body. The camera tests
 * build their own engine and set its screen size before converting, because pixels per unit depend
 * on the screen height.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"

namespace velmora::testing {
namespace {

// A 1000 x 500 parent centred on the origin (pivot in its middle).
class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    parentObject_ = engine_.CreateObject("Parent");
    parent_ = parentObject_->AddComponent<RectTransform>();
    parent_->SetSizeDelta({1000, 500});
    child_ = parentObject_->CreateChild("Child")->AddComponent<RectTransform>();
  }
  // The pointers below are obtained from this engine and the fixture never deletes them, so they
  // are of use only while it lives.
  Engine engine_;
  GameObject* parentObject_;
  RectTransform* parent_;
  RectTransform* child_;
};

// The name becomes part of the test's name, so it must be unique in the table and hold nothing but
// letters, digits and underscores.
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedRect;      // local, origin at the pivot
  Vector2 expectedWorldBL;  // world lower-left corner
};

class RectPlacement : public RectTransformTest, public ::testing::WithParamInterface<PlacementCase> {};

// The pivot lands at the anchor point plus the anchored position, and the corner lies pivot times
// size below and left of it. For TopLeftCornerPivot the anchor is (-500, 250), the pivot (-490,
// 245), and a height of 40 puts the lower-left corner at (-490, 205). With stretched anchors the
// size delta is added to the anchored span: 1000 - 20 = 980 wide.
TEST_P(RectPlacement, SizeAndCornersFollowAnchorsAndPivot) {
  const PlacementCase& c = GetParam();
  child_->SetAnchors(c.anchorMin, c.anchorMax);
  child_->SetPivot(c.pivot);
  child_->SetSizeDelta(c.sizeDelta);
  child_->SetAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(child_->rect(), c.expectedRect);
  const auto corners = child_->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, c.expectedWorldBL.x);
  EXPECT_FLOAT_EQ(corners[0].y, c.expectedWorldBL.y);
  // Corners run BL, TL, TR, BR.
  EXPECT_FLOAT_EQ(corners[1].y - corners[0].y, c.expectedRect.height);
  EXPECT_FLOAT_EQ(corners[2].x - corners[1].x, c.expectedRect.width);
  EXPECT_FLOAT_EQ(corners[3].y, corners[0].y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0},
                      {-50, -20, 100, 40}, {-50, -20}},
        PlacementCase{"TopLeftCornerPivot", {0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -5},
                      {0, -40, 100, 40}, {-490, 205}},
        PlacementCase{"StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0},
                      {-490, -245, 980, 490}, {-490, -245}},
        PlacementCase{"StretchedHorizontallyAtBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 30},
                      {-500, 0, 1000, 60}, {-500, -220}},
        PlacementCase{"LowerLeftPivotOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}, {100, 50},
                      {0, 0, 30, 30}, {100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The insets are given as left, bottom, right, top. The pivot is off centre on purpose: the
// corners must come out at (-490, -230) and (470, 210) wherever the pivot sits.
TEST_F(RectTransformTest, StretchToParentLeavesTheInsets) {
  child_->SetPivot({0.25f, 0.75f});
  child_->StretchToParent(10, 20, 30, 40);
  const auto corners = child_->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, -500 + 10);
  EXPECT_FLOAT_EQ(corners[0].y, -250 + 20);
  EXPECT_FLOAT_EQ(corners[2].x, 500 - 30);
  EXPECT_FLOAT_EQ(corners[2].y, 250 - 40);
}

// With both anchors on the parent's lower-left corner (-500, -250), local (-400, -200) is an
// offset of (100, 50). The depth of 3 has no anchored counterpart and must survive.
TEST_F(RectTransformTest, LocalPositionSetterMovesTheAnchoredPosition) {
  child_->SetAnchors({0, 0}, {0, 0});
  child_->SetLocalPosition({-400, -200, 3});
  EXPECT_EQ(child_->anchoredPosition(), (Vector2{100, 50}));
  EXPECT_EQ(child_->localPosition(), (Vector3{-400, -200, 3}));
}

// The child keeps its default centred anchors, so its offset is scaled, then shifted: 10 + 2 * 5 =
// 20 and 20 + 3 * 5 = 35. The inverse subtracts first and divides after: (22 - 20) / 2 = 1 and (38
// - 35) / 3 = 1.
TEST_F(RectTransformTest, ScaleOfParentsAppliesToWorldPoints) {
  parent_->SetLocalScale({2, 3, 1});
  parent_->SetLocalPosition({10, 20, 0});
  child_->SetAnchoredPosition({5, 5});
  EXPECT_EQ(child_->position(), (Vector3{20, 35, 0}));
  EXPECT_EQ(child_->InverseTransformPoint({22, 38, 0}), (Vector3{1, 1, 0}));
  EXPECT_EQ(child_->lossyScale(), (Vector3{2, 3, 1}));
}

// Screen points (world units = screen pixels) to local points of a 40 x 30
// element: the pivot moves the local origin only.
TEST_F(RectTransformTest, ScreenToLocalUsesThePivotAsOrigin) {
  // Puts the parent's lower-left corner on the screen origin, so that offsets from it are screen
  // pixels.
  parent_->SetPivot({0, 0});
  parent_->SetLocalPosition({0, 0, 0});
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0.25f}}) {
    SCOPED_TRACE(::testing::Message() << "pivot " << pivot.x << "," << pivot.y);
    child_->SetAnchors({0, 0}, {0, 0});
    child_->SetSizeDelta({40, 30});
    child_->SetPivot(pivot);
    // Lower-left corner at screen (100, 200) whatever the pivot.
    child_->SetAnchoredPosition({100 + 40 * pivot.x, 200 + 30 * pivot.y});
    Vector2 local;
    // The point is (20, 15) from the element's corner, its middle. For pivot (1, 0.25) the local
    // result is (-20, 7.5), and adding pivot times size gives (20, 15) again.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child_, {120, 215}, nullptr, local));
    const Rect r = child_->rect();
    EXPECT_FLOAT_EQ((local.x + r.width * pivot.x) / r.width, 0.5f);
    EXPECT_FLOAT_EQ((local.y + r.height * pivot.y) / r.height, 0.5f);
    // The far corner itself still counts as inside; one pixel further does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*child_, {140, 230}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child_, {141, 230}, nullptr));
  }
}

// A zero scale cannot be inverted. The call must report that and leave the output as it was, which
// the starting value of (7, 7) shows.
TEST_F(RectTransformTest, ScreenToLocalFailsForAFlattenedElement) {
  child_->SetLocalScale({0, 1, 1});
  Vector2 local{7, 7};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child_, {1, 1}, nullptr, local));
  EXPECT_EQ(local, (Vector2{7, 7}));
}

TEST(CameraTest, ScreenAndWorldConvertBothWays) {
  Engine engine;
  engine.input().SetScreenSize(1080, 1920);
  GameObject* object = engine.CreateObject("Camera");
  object->AddComponent<Transform>()->SetLocalPosition({3, -2, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->orthographicSize = 4;  // 8 units over 1920 pixels
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 240.0f);
  const Vector3 centre = camera->ScreenToWorldPoint({540, 960, 0});
  EXPECT_FLOAT_EQ(centre.x, 3);
  EXPECT_FLOAT_EQ(centre.y, -2);
  // Half the screen is 540 / 240 = 2.25 units wide and 4 high, so the corner is at (0.75, -6).
  const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(corner.x, 3 - 540.0f / 240.0f);
  EXPECT_FLOAT_EQ(corner.y, -2 - 4.0f);
  const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({123, 456, 0}));
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
  EXPECT_EQ(Camera::main(), camera);
  // The main camera is looked up among active objects, so switching its object off leaves none.
  object->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// An element on a world-space canvas converts through the camera.
TEST(CameraTest, ScreenToLocalThroughACamera) {
  Engine engine;
  engine.input().SetScreenSize(500, 1000);
  GameObject* cam = engine.CreateObject("Camera");
  cam->AddComponent<Transform>()->SetLocalPosition({1, 1, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;  // 100 pixels per unit
  auto* picture = engine.CreateObject("Picture")->AddComponent<RectTransform>();
  picture->SetSizeDelta({4, 3});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*picture, {250 + 100, 500 - 50}, camera, local));
  // Screen centre is world (1, 1); 100 px right and 50 px down is (2, 0.5).
  EXPECT_NEAR(local.x, 2.0f, 1e-5);
  EXPECT_NEAR(local.y, 0.5f, 1e-5);
}

}  // namespace
}  // namespace velmora::testing
