// A caller may bound the palette: the analysis stops at the first colour
// past the bound instead of growing with the picture.
#include <gtest/gtest.h>

#include "puzzle/picture_analysis.h"

namespace velmora {
namespace {

// Four colours, each in its own column.
Raster FourColours() {
  Raster picture(4, 2, PixelFormat::RGBA32);
  const Color colours[4] = {{0.25f, 0.5f, 0.75f, 1.0f}, {0.5f, 0.25f, 0.75f, 1.0f}, {0.75f, 0.5f, 0.25f, 1.0f},
                            {0.5f, 0.75f, 0.25f, 1.0f}};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) picture.SetPixel(x, y, colours[x]);
  return picture;
}

TEST(PaletteBoundTest, APictureWithinTheBoundIsAnalysedAsWithoutIt) {
  const Raster picture = FourColours();
  const PictureAnalysis bounded = AnalyzePicture(picture, 8.0f, nullptr, 4);
  const PictureAnalysis free = AnalyzePicture(picture, 8.0f, nullptr);
  ASSERT_EQ(bounded.colors.size(), 4u);
  EXPECT_EQ(bounded.numberMatrix, free.numberMatrix);
}

TEST(PaletteBoundTest, TheColourPastTheBoundEndsTheAnalysisWithAReason) {
  const Raster picture = FourColours();
  for (const std::size_t bound : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    try {
      AnalyzePicture(picture, 8.0f, nullptr, bound);
      ADD_FAILURE() << "analysed with a bound of " << bound;
    } catch (const TooManyColorsError& e) {
      EXPECT_EQ(std::string(e.what()), "the picture has more than " + std::to_string(bound) + " colours");
    }
  }
}

}  // namespace
}  // namespace velmora
