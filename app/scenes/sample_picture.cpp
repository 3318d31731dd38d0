/*
 * Draws a fixed 48 x 48 picture in code, with no image file. Sketch wraps the raster with a few
 * shape helpers, and the Draw functions call them from back to front: sky, land, house, tree.
 * Nothing is blended, so a later shape simply replaces the pixels under it and the order of calls
 * decides what stays visible. Coordinates are pixel cells from 0 to 47, with y growing upwards.
 */
#include "app/scenes/sample_picture.h"

#include <cmath>
#include <tuple>

namespace velmora {
namespace {

constexpr int kSide = 48;

// Channels in eighths, so that the game's reduction to 1/8 steps keeps them.
constexpr Color Eighths(int r, int g, int b) { return {r / 8.0f, g / 8.0f, b / 8.0f, 1.0f}; }

constexpr Color kUpperSky = Eighths(4, 6, 8);
constexpr Color kLowerSky = Eighths(5, 7, 8);
constexpr Color kSunRim = Eighths(8, 6, 2);
constexpr Color kSunCore = Eighths(8, 7, 3);
constexpr Color kFarHill = Eighths(3, 6, 3);
constexpr Color kMeadow = Eighths(2, 5, 2);
constexpr Color kWall = Eighths(8, 7, 5);
constexpr Color kRoof = Eighths(6, 2, 2);
constexpr Color kRoofShade = Eighths(5, 1, 1);
constexpr Color kChimney = Eighths(4, 2, 2);
constexpr Color kDoor = Eighths(4, 2, 1);
constexpr Color kWindow = Eighths(3, 5, 7);
constexpr Color kTrunk = Eighths(3, 2, 1);
constexpr Color kLeaves = Eighths(1, 4, 2);
constexpr Color kLeafLight = Eighths(2, 5, 1);
constexpr Color kPath = Eighths(7, 6, 4);
constexpr Color kPink = Eighths(8, 4, 6);
constexpr Color kViolet = Eighths(5, 3, 7);
constexpr Color kPollen = Eighths(8, 8, 2);

// A picture being drawn with y up (row 0 at the bottom).
class Sketch {
 public:
  explicit Sketch(Raster& raster) : raster_(raster) {}

  void Pixel(int x, int y, const Color& c) { raster_.SetPixel(x, y, c); }
  // Both corners are included: Rect(14, 8, 17, 15) is 4 wide and 8 high. Nothing is clipped here,
  // so callers keep within 0 to 47.
  void Rect(int x0, int y0, int x1, int y1, const Color& c) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) Pixel(x, y, c);
  }
  // A one-pixel outline lying on the given bounds, not around them, so it covers the edge of a
  // fill with the same bounds.
  void Frame(int x0, int y0, int x1, int y1, const Color& c) {
    for (int x = x0; x <= x1; ++x) Pixel(x, y0, c), Pixel(x, y1, c);
    for (int y = y0; y <= y1; ++y) Pixel(x0, y, c), Pixel(x1, y, c);
  }
  // Tests every pixel of the picture, so a disc may cross the edge. With r = 5.2 the limit is
  // 27.04: an offset of (5, 1) gives 26 and is painted, (5, 2) gives 29 and is not.
  void Disc(float cx, float cy, float r, const Color& c) {
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Pixel(x, y, c);
  }
  // Every pixel below the curve top(x) (exclusive).
  template <typename Top>
  void Below(Top top, const Color& c) {
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < top(x) && y < kSide; ++y) Pixel(x, y, c);
  }

 private:
  Raster& raster_;
};

void DrawSky(Sketch& s) {
  s.Rect(0, 0, kSide - 1, kSide - 1, kUpperSky);
  // Covers rows 0 to 31 of the first fill, leaving rows 32 to 47 as upper sky.
  s.Rect(0, 0, kSide - 1, 31, kLowerSky);
  s.Disc(38, 39, 5.2f, kSunRim);
  // The smaller disc on the same centre leaves the rim colour as a ring.
  s.Disc(38, 39, 3.4f, kSunCore);
  // Two clouds: white is never painted, it shows as it is.
  for (const auto& [x, y, r] : {std::tuple{8.0f, 40.0f, 2.6f}, {12.0f, 41.5f, 3.4f}, {16.0f, 40.0f, 2.6f},
                                {24.0f, 35.0f, 1.8f}, {27.0f, 35.8f, 2.4f}, {30.0f, 35.0f, 1.8f}})
    s.Disc(x, y, r, Color::White());
}

void DrawLand(Sketch& s) {
  // The top swings between 17 and 23, always above the meadow's 10 to 12, so a band of hill stays
  // visible when the meadow is drawn over its foot.
  s.Below([](int x) { return 20 + static_cast<int>(std::lround(3.0 * std::sin((x + 4) / 7.0))); }, kFarHill);
  s.Below([](int x) { return 11 + static_cast<int>(std::lround(1.5 * std::sin(x / 5.0))); }, kMeadow);
  // The path from the door widens towards the bottom edge.
  for (int y = 0; y < 8; ++y) s.Rect(14 - (7 - y) / 3, y, 17 + (7 - y) / 3, y, kPath);
  // Each entry is x, y and a petal choice: 0 is pink, 1 violet. The pollen takes the pixel above.
  const int flowers[][3] = {{3, 3, 0},  {6, 6, 1},  {9, 2, 0},  {25, 4, 1}, {28, 7, 0}, {31, 2, 1},
                            {39, 5, 0}, {42, 8, 1}, {45, 3, 0}, {2, 9, 1},  {22, 1, 0}, {36, 2, 1}};
  for (const auto& f : flowers) {
    s.Pixel(f[0], f[1], f[2] == 0 ? kPink : kViolet);
    s.Pixel(f[0], f[1] + 1, kPollen);
  }
}

void DrawHouse(Sketch& s) {
  s.Rect(7, 8, 24, 20, kWall);
  // The wall fill spans x 7 to 24, so its sides stay clear of this outline, but rows 8 and 20 turn
  // black.
  s.Frame(6, 8, 25, 20, Color::Black());
  // The roof: rows that narrow towards the ridge, the right half shaded.
  for (int row = 0; row <= 8; ++row) {
    const int y = 21 + row;
    // Each row loses a pixel at both ends: 4 to 27 at y = 21, 12 to 19 at y = 29. The middle stays
    // between x 15 and 16, where the shading changes.
    const int x0 = 4 + row, x1 = 27 - row;
    for (int x = x0; x <= x1; ++x) s.Pixel(x, y, x < 16 ? kRoof : kRoofShade);
    s.Pixel(x0, y, Color::Black());
    s.Pixel(x1, y, Color::Black());
  }
  s.Rect(4, 21, 27, 21, Color::Black());
  // The chimney stands on the shaded half of the roof.
  s.Rect(20, 26, 22, 31, kChimney);
  // Drawn after the roof, so it hides the part of the right slope behind it.
  s.Frame(19, 26, 23, 32, Color::Black());
  s.Rect(14, 8, 17, 15, kDoor);
  s.Frame(13, 8, 18, 16, Color::Black());
  // The left edges 8 and 20 mirror the windows about the house's middle. The bar at row 14 splits
  // the glass into rows 12 to 13 and 15 to 17.
  for (int x0 : {8, 20}) {
    s.Rect(x0 + 1, 12, x0 + 2, 17, kWindow);
    s.Frame(x0, 11, x0 + 3, 18, Color::Black());
    s.Rect(x0, 14, x0 + 3, 14, Color::Black());
  }
}

void DrawTree(Sketch& s) {
  s.Rect(34, 7, 36, 16, kTrunk);
  // The crown reaches down to row 15 and so covers the trunk's top two rows; both light spots lie
  // wholly inside it.
  s.Disc(35, 21, 6.3f, kLeaves);
  s.Disc(33, 23, 2.6f, kLeafLight);
  s.Disc(38, 19, 1.6f, kLeafLight);
}

}  // namespace

RasterPtr MakeSamplePicture() {
  RasterPtr picture = Raster::Create(kSide, kSide, PixelFormat::RGBA32);
  Sketch sketch(*picture);
  DrawSky(sketch);
  DrawLand(sketch);
  DrawHouse(sketch);
  DrawTree(sketch);
  // Must follow the last drawing call, so that it takes in every pixel set.
  picture->Apply();
  return picture;
}

}  // namespace velmora
