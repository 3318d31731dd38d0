/*
 * Checks that a layout callback runs at the start and again only when the screen's shape changes.
 * Each test registers a canvas scene, sets the screen size before booting, then changes the size
 * and steps frames. The recorded shapes show how often the callback ran and with which canvas
 * size.
 */
#include "frame/adaptive_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/scale_modifier.h"
#include "frame_scene.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

class AdaptiveLayoutTest : public FrameSceneTest {
 protected:
  // A canvas with the app's scale choice and, on a child, a layout that
  // records every shape it is given.
  void Build() {
    Scene("Shapes", [this](velmora::Scene& s) {
      GameObject* root = s.CreateRoot("Canvas");
      // The reference size is portrait; the scale component turns it for a landscape screen.
      Widgets::MakeScreenCanvas(*root, 0, {1080, 1920}, 0.0f);
      root->AddComponent<ScaleModifier>();
      RectTransform& part = Widgets::MakeRect(*root, "Part");
      part.gameObject().AddComponent<AdaptiveLayout>()->apply = [this](const ScreenShape& shape) {
        shapes_.push_back(shape);
      };
    });
  }
  std::vector<ScreenShape> shapes_;
};

TEST_F(AdaptiveLayoutTest, LaysOutAtStartAndAgainOnlyWhenTheScreenChanges) {
  Build();
  engine.input().SetScreenSize(540, 960);
  Boot("Shapes");
  Frame(3);
  ASSERT_EQ(shapes_.size(), 1u);
  EXPECT_FALSE(shapes_[0].landscape);
  // 540 by 960 is half the reference on both sides, so the canvas keeps its full reference size.
  EXPECT_EQ(shapes_[0].canvasSize, (Vector2{1080, 1920}));

  engine.input().SetScreenSize(960, 540);  // the window turned
  Frame(3);
  ASSERT_EQ(shapes_.size(), 2u);
  EXPECT_TRUE(shapes_[1].landscape);
  EXPECT_EQ(shapes_[1].canvasSize, (Vector2{1920, 1080})) << "the scale of the canvas turns with it";

  engine.input().SetScreenSize(2340, 1080);  // wider than 16:9 fits the height
  Frame();
  ASSERT_EQ(shapes_.size(), 3u);
  // The height matches 1080 at scale 1, so the canvas is as wide as the screen, 2340 instead of
  // 1920.
  EXPECT_FLOAT_EQ(shapes_[2].canvasSize.y, 1080.0f);
  EXPECT_FLOAT_EQ(shapes_[2].canvasSize.x, 2340.0f);
}

TEST_F(AdaptiveLayoutTest, AHiddenPartFollowsWhenShownAgain) {
  Build();
  engine.input().SetScreenSize(540, 960);
  Boot("Shapes");
  Frame();
  GameObject* part = engine.activeScene().Find("Part");
  ASSERT_NE(part, nullptr);
  part->SetActive(false);
  engine.input().SetScreenSize(1280, 720);
  Frame(2);
  // The new size is not reported while the part is hidden, only in the frame after it is shown.
  EXPECT_EQ(shapes_.size(), 1u);
  part->SetActive(true);
  Frame();
  ASSERT_EQ(shapes_.size(), 2u);
  EXPECT_TRUE(shapes_[1].landscape);
}

}  // namespace
}  // namespace velmora::testing
