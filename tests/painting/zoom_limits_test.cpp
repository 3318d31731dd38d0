#include "painting/zoom_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// The game scene's bars in units of its 1080 x 1920 reference canvas,
// scaled as a canvas matching width and height half and half: the top bar,
// and the palette as a strip along the bottom (portrait) or as a column at
// the right below the top bar (landscape).
constexpr float kTopBar = 200.0f;
constexpr float kPalette = 300.0f;
constexpr float kPaletteColumn = 600.0f;
constexpr float kColumnTop = 224.0f;
constexpr float kRadius = 44.0f;  // the palette's rounded edge off screen
constexpr float kSide = 5.4f;

ZoomFrame FrameFor(int picture, float width, float height) {
  const float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
  ZoomFrame frame;
  frame.pictureWidth = picture;
  frame.pictureHeight = picture;
  frame.pictureSide = kSide;
  frame.screenWidth = width;
  frame.screenHeight = height;
  // The bars as the scene places them, in screen pixels from the bottom-left.
  CoverEdge(frame, 0.0f, height - kTopBar * scale, width, kTopBar * scale);
  if (width > height) {
    CoverEdge(frame, width - kPaletteColumn * scale, -kRadius * scale, (kPaletteColumn + kRadius) * scale,
              height - (kColumnTop - kRadius) * scale);
  } else {
    CoverEdge(frame, 0.0f, -kRadius * scale, width, (kPalette + kRadius) * scale);
  }
  return frame;
}

std::vector<std::pair<float, float>> Screens() {
  const std::pair<float, float> portrait[] = {{360, 640},  {480, 854},   {540, 960},   {720, 1280},
                                              {1080, 1920}, {1080, 2400}, {1440, 2560}, {768, 1024},
                                              {2160, 3840}, {1000, 1080}};
  std::vector<std::pair<float, float>> all;
  for (const auto& [w, h] : portrait) {
    all.emplace_back(w, h);
    all.emplace_back(h, w);  // landscape, with the palette beside the picture
  }
  return all;
}

TEST(ZoomLimitsTest, BarsCoverTheEdgeTheyLieAlong) {
  const float scale = std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f));
  const ZoomFrame landscape = FrameFor(32, 1920, 1080);
  EXPECT_FLOAT_EQ(landscape.topInset, kTopBar * scale);
  EXPECT_FLOAT_EQ(landscape.rightInset, kPaletteColumn * scale);
  EXPECT_EQ(landscape.bottomInset, 0.0f);
  EXPECT_EQ(landscape.leftInset, 0.0f);
  const ZoomFrame portrait = FrameFor(32, 540, 960);
  EXPECT_FLOAT_EQ(portrait.bottomInset, kPalette * 0.5f);
  EXPECT_EQ(portrait.rightInset, 0.0f);
  // A column at the left covers the left edge.
  ZoomFrame left = FrameFor(32, 1920, 1080);
  left.rightInset = 0.0f;
  CoverEdge(left, -10.0f, 0.0f, 310.0f, 800.0f);
  EXPECT_FLOAT_EQ(left.leftInset, 300.0f);
}

TEST(ZoomLimitsTest, FarthestFitsClosestIsAFingertipAndZoomingInAlwaysEnlarges) {
  for (const auto& [width, height] : Screens())
    for (int picture = 1; picture <= 256; ++picture) {
      const ZoomFrame frame = FrameFor(picture, width, height);
      const ZoomLimits limits = ComputeZoomLimits(frame);
      SCOPED_TRACE(::testing::Message() << picture << " cells on " << width << " x " << height);
      ASSERT_LT(limits.minScale, limits.maxScale);

      // Farthest: the picture's square fits the area the bars leave free
      // (beside the palette's column in landscape), centred in it.
      const float farPixelsPerUnit = height / (2.0f * limits.maxScale);
      const float shown = kSide * farPixelsPerUnit;
      const float freeWidth = width - frame.leftInset - frame.rightInset;
      const float freeHeight = height - frame.topInset - frame.bottomInset;
      EXPECT_LE(shown, freeWidth);
      EXPECT_LE(shown, freeHeight);
      const float centreFromBottom = height * 0.5f - limits.fittedCameraY * farPixelsPerUnit;
      const float centreFromLeft = width * 0.5f - limits.fittedCameraX * farPixelsPerUnit;
      EXPECT_NEAR(centreFromBottom - shown * 0.5f - frame.bottomInset,
                  height - frame.topInset - (centreFromBottom + shown * 0.5f), 0.5f);
      EXPECT_NEAR(centreFromLeft - shown * 0.5f - frame.leftInset,
                  width - frame.rightInset - (centreFromLeft + shown * 0.5f), 0.5f);
      EXPECT_GE(centreFromLeft - shown * 0.5f, frame.leftInset - 0.5f);
      EXPECT_LE(centreFromLeft + shown * 0.5f, width - frame.rightInset + 0.5f) << "clear of the palette";
      // The camera may go there: it stays over the picture's square.
      EXPECT_LE(std::abs(limits.fittedCameraX), kSide * 0.5f);
      EXPECT_LE(std::abs(limits.fittedCameraY), kSide * 0.5f);

      // Closest: a cell of at least 56 px on a 1080-wide screen, in
      // proportion on the others.
      const float fingertip = 56.0f * std::min(width, height) / 1080.0f;
      EXPECT_GE(CellScreenPixels(frame, limits.minScale), fingertip - 1e-3f);
      EXPECT_GE(CellScreenPixels(frame, limits.minScale), 20.0f) << "numbers fully shown at the closest zoom";
    }
}

TEST(ZoomLimitsTest, LargePicturesNeedNoMoreThanAFingertipAtTheClosestZoom) {
  const ZoomFrame frame = FrameFor(256, 1080, 1920);
  EXPECT_NEAR(CellScreenPixels(frame, ComputeZoomLimits(frame).minScale), 56.0f, 0.01f);
}

TEST(ZoomLimitsTest, CellSizeFollowsTheZoom) {
  const ZoomFrame frame = FrameFor(48, 1080, 1920);
  // At orthographic size 5 a world unit is 192 px; a cell 5.4 / 48 units.
  EXPECT_NEAR(CellScreenPixels(frame, 5.0f), 5.4f / 48.0f * 192.0f, 1e-3f);
  EXPECT_NEAR(CellScreenPixels(frame, 2.5f), 2.0f * CellScreenPixels(frame, 5.0f), 1e-3f);
}

}  // namespace
}  // namespace velmora
