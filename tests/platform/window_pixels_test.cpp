#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace velmora::testing {
namespace {

// A window's pointer positions (points from the top-left) as screen
// pixels from the bottom-left, on a plain and on HiDPI displays.
TEST(WindowPixelsTest, PointsBecomeDrawablePixelsFromTheBottomLeft) {
  const struct {
    int pointWidth, pointHeight, pixelWidth, pixelHeight;
    Vector2 point, screen;
  } cases[] = {
      {540, 960, 540, 960, {10, 20}, {10, 940}},          // one pixel a point
      {540, 960, 1080, 1920, {10, 20}, {20, 1880}},       // a 2x display
      {960, 540, 1440, 810, {100, 0}, {150, 810}},        // 1.5x, landscape
      {1920, 1080, 3840, 2160, {1920, 1080}, {3840, 0}},  // the far corner of a 4K monitor at 2x
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pointWidth << " x " << c.pointHeight << " points, " << c.pixelWidth
                                      << " x " << c.pixelHeight << " pixels");
    const WindowPixels window = WindowPixels::For(c.pointWidth, c.pointHeight, c.pixelWidth, c.pixelHeight);
    EXPECT_EQ(window.pixelWidth, c.pixelWidth);
    EXPECT_EQ(window.pixelHeight, c.pixelHeight);
    EXPECT_EQ(window.ToScreen(c.point.x, c.point.y), c.screen);
  }
}

TEST(WindowPixelsTest, AWindowWithoutASizeYetCountsOnePixelAPoint) {
  const WindowPixels window = WindowPixels::For(0, 0, 0, 0);
  EXPECT_EQ(window.pixelWidth, 1);
  EXPECT_EQ(window.pixelHeight, 1);
  EXPECT_EQ(window.ToScreen(0, 0), (Vector2{0, 1}));
}

}  // namespace
}  // namespace velmora::testing
