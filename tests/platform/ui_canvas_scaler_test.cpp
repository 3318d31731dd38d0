/*
 * Checks how CanvasScaler turns a screen size into a scale factor, and what that factor does to a
 * canvas. The scaler is first called alone with plain numbers. FitToScreen then applies it to a
 * canvas whose rectangle and child corners are measured in world units, and the last test climbs
 * from nested objects to their canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace velmora::testing {
namespace {

// A screen size and a blend weight with the factor they should give against a 1080 x 1920
// reference. Weight 0 uses the width ratio, 1 the height ratio.
struct ScaleCase {
  int width, height;
  float match;
  float expected;
};

class CanvasScalerFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerFactor, BlendsWidthAndHeightFitInLogSpace) {
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(scaler.ComputeScaleFactor(GetParam().width, GetParam().height), GetParam().expected, 1e-5);
}

// For 2160 x 1920 the ratios are 2 and 1. Weight 0.5 gives sqrt(2 * 1), about 1.414, where a plain
// average would give 1.5. Weight 7 counts as 1, so the height ratio of 1 remains.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerFactor,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1.0f}, ScaleCase{540, 960, 1, 0.5f},
                                           ScaleCase{1080, 2340, 0, 1.0f},                 // fit width
                                           ScaleCase{1080, 2340, 1, 2340.0f / 1920.0f},    // fit height
                                           ScaleCase{1536, 2048, 1, 2048.0f / 1920.0f},
                                           // halfway in log space: the geometric mean of both fits
                                           ScaleCase{2160, 1920, 0.5f, std::sqrt(2.0f)},
                                           // out-of-range match values are clamped
                                           ScaleCase{2160, 1920, 7, 1.0f}));

TEST(CanvasScalerTest, ConstantPixelSizeAndDegenerateInput) {
  CanvasScaler scaler;
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.5f;
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(100, 100), 2.5f);
  scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // A zero reference width has no usable ratio, and neither has a zero screen below; both must
  // fall back to a factor of 1.
  scaler.referenceResolution = {0, 1920};
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(1080, 1920), 1.0f);
  scaler.referenceResolution = {1080, 1920};
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(0, 0), 1.0f);
}

// The screen-space canvas covers the screen: its rectangle is the screen
// in reference units and world units are screen pixels.
TEST(CanvasTest, ScreenCanvasCoversTheScreenInReferenceUnits) {
  Engine engine;
  GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0;
  // With weight 0 the width decides: 540 / 1080 = 0.5. The height in reference units follows from
  // the same factor, 1170 / 0.5 = 2340.
  canvas->FitToScreen(540, 1170);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  const RectTransform& rt = *RectTransform::Of(*root);
  EXPECT_FLOAT_EQ(rt.rect().width, 1080);
  EXPECT_FLOAT_EQ(rt.rect().height, 2340);
  const auto corners = rt.GetWorldCorners();
  EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
  EXPECT_EQ(corners[2], (Vector3{540, 1170, 0}));

  // A child anchored to the top-right corner lands at the screen's corner.
  auto* child = root->CreateChild("Badge")->AddComponent<RectTransform>();
  // Offsets and sizes are in reference units, so at factor 0.5 the inset of 10 becomes 5 pixels
  // and the size of 100 becomes 50.
  child->Place({1, 1}, {-10, -10}, {100, 100});
  const auto c = child->GetWorldCorners();
  EXPECT_FLOAT_EQ(c[2].x, 540 - 5);
  EXPECT_FLOAT_EQ(c[2].y, 1170 - 5);
  EXPECT_FLOAT_EQ(c[2].x - c[0].x, 50);
}

// The search from Leaf must go on past the nearer canvas on Inner up to Outer. An object with no
// canvas above it yields null.
TEST(CanvasTest, OfFindsTheOutermostCanvas) {
  Engine engine;
  GameObject* root = engine.CreateObject("Outer");
  root->AddComponent<Canvas>();
  GameObject* inner = root->CreateChild("Inner");
  inner->AddComponent<Canvas>();
  GameObject* leaf = inner->CreateChild("Leaf");
  EXPECT_EQ(Canvas::Of(*leaf), root->GetComponent<Canvas>());
  EXPECT_FALSE(inner->GetComponent<Canvas>()->isRootCanvas());
  EXPECT_EQ(Canvas::Of(*engine.CreateObject("Loose")), nullptr);
}

}  // namespace
}  // namespace velmora::testing
