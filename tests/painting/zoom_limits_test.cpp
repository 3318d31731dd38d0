#include "painting/zoom_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// The game scene's bars in units of its 1080 x 1920 reference canvas,
// scaled as a canvas matching width and height half and half.
constexpr float kTopBar = 200.0f;
constexpr float kPalette = 300.0f;
constexpr float kSide = 5.4f;

ZoomFrame FrameFor(int picture, float width, float height) {
  const float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
  ZoomFrame frame;
  frame.pictureWidth = picture;
  frame.pictureHeight = picture;
  frame.pictureSide = kSide;
  frame.screenWidth = width;
  frame.screenHeight = height;
  frame.topInset = kTopBar * scale;
  frame.bottomInset = kPalette * scale;
  return frame;
}

std::vector<std::pair<float, float>> Screens() {
  const std::pair<float, float> portrait[] = {{360, 640},  {480, 854},   {540, 960},   {720, 1280},
                                              {1080, 1920}, {1080, 2400}, {1440, 2560}, {768, 1024}};
  std::vector<std::pair<float, float>> all;
  for (const auto& [w, h] : portrait) {
    all.emplace_back(w, h);
    all.emplace_back(h, w);  // landscape
  }
  return all;
}

TEST(ZoomLimitsTest, FarthestFitsClosestIsAFingertipAndZoomingInAlwaysEnlarges) {
  for (const auto& [width, height] : Screens())
    for (int picture = 1; picture <= 256; ++picture) {
      const ZoomFrame frame = FrameFor(picture, width, height);
      const ZoomLimits limits = ComputeZoomLimits(frame);
      SCOPED_TRACE(::testing::Message() << picture << " cells on " << width << " x " << height);
      ASSERT_LT(limits.minScale, limits.maxScale);

      // Farthest: the picture's square fits the screen width and the band
      // between the bars, centred in that band.
      const float farPixelsPerUnit = height / (2.0f * limits.maxScale);
      const float shown = kSide * farPixelsPerUnit;
      EXPECT_LE(shown, width);
      EXPECT_LE(shown, height - frame.topInset - frame.bottomInset);
      const float centreFromBottom = height * 0.5f - limits.fittedCameraY * farPixelsPerUnit;
      EXPECT_NEAR(centreFromBottom - shown * 0.5f - frame.bottomInset,
                  height - frame.topInset - (centreFromBottom + shown * 0.5f), 0.5f);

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
