/*
 * Encodes one four-coloured picture as a JPEG with each EXIF orientation from 1 to 8, decodes it
 * from a temporary file and checks that it comes out upright. The colour near each corner tells
 * how it was turned, so a rotation and a mirror image cannot be confused. The parameter table
 * pairs each orientation with the upright size and corners, and a separate test covers input that
 * carries no orientation.
 */
#include "import/photo_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/files.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

using testing::JpegFile;
using testing::JpegKind;
using testing::RgbPicture;

// Red, blue and green each have one channel far above the other two, so Nearest still tells them
// apart after lossy JPEG coding.
constexpr uint8_t kRed[3] = {220, 30, 30};
constexpr uint8_t kBlue[3] = {30, 40, 220};
constexpr uint8_t kGreen[3] = {30, 200, 40};
constexpr uint8_t kWhite[3] = {250, 250, 250};

// 64 x 32 as stored: red top left, blue top right, green bottom left, white
// bottom right (quadrants on whole JPEG blocks, so colours stay clean).
RgbPicture Quadrants() {
  RgbPicture picture{64, 32, std::vector<uint8_t>(64 * 32 * 3)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* c = y < 16 ? (x < 32 ? kRed : kBlue) : (x < 32 ? kGreen : kWhite);
      // Rows are packed top first without padding: pixel (32, 16), the first white one, starts at
      // byte (16 * 64 + 32) * 3 = 3168.
      std::copy(c, c + 3, &picture.rgb[(static_cast<std::size_t>(y) * 64 + x) * 3]);
    }
  return picture;
}

enum Corner { Red, Blue, Green, White };

// The colour nearest a decoded pixel.
Corner Nearest(const Color& c) {
  // White is tested first because its channels are nearly equal and coding noise decides which is
  // largest. The limit 0.9 is about 230 of 255: 250 passes it, the strongest red or blue at 220
  // does not.
  if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) return White;
  if (c.r > c.g && c.r > c.b) return Red;
  return c.b > c.g ? Blue : Green;
}

// Size and corners are those expected after turning; orientations 5 to 8 swap the sides, so 64 x
// 32 becomes 32 x 64.
struct OrientationCase {
  int orientation;
  int width, height;
  Corner topLeft, topRight, bottomLeft, bottomRight;
};

class ExifOrientationTest : public ::testing::TestWithParam<OrientationCase> {
 protected:
  testing::TempDir dir_;
};

TEST_P(ExifOrientationTest, TurnsTheTinyJpegUpright) {
  const OrientationCase c = GetParam();
  const std::vector<uint8_t> jpeg = JpegFile(Quadrants(), JpegKind::Colour, c.orientation);
  EXPECT_EQ(ExifOrientation(jpeg), c.orientation);
  const std::filesystem::path file = dir_.path() / "photo.jpg";
  ASSERT_EQ(Files::WriteAllBytesAtomic(file, jpeg), "");
  std::string error;
  PhotoSize full;
  const RasterPtr photo = DecodePhoto(file, 256, &error, &full);
  ASSERT_TRUE(photo) << error;
  ASSERT_EQ(photo->width(), c.width);
  ASSERT_EQ(photo->height(), c.height);
  EXPECT_EQ(full.width, c.width) << "the full size is the upright one";
  EXPECT_EQ(full.height, c.height);
  // Rasters keep the bottom row first: the top of the picture is y = height - 1.
  const int right = photo->width() - 4, top = photo->height() - 4;
  // Each sample lies 3 pixels in from both edges, well inside its quadrant. For a 64 x 32 result,
  // right is 60 and top is 28.
  EXPECT_EQ(Nearest(photo->GetPixel(3, top)), c.topLeft);
  EXPECT_EQ(Nearest(photo->GetPixel(right, top)), c.topRight);
  EXPECT_EQ(Nearest(photo->GetPixel(3, 3)), c.bottomLeft);
  EXPECT_EQ(Nearest(photo->GetPixel(right, 3)), c.bottomRight);
}

// Orientation 6 asks for a quarter turn clockwise: the stored bottom left, green, moves to the top
// left, and the stored top left, red, to the top right.
INSTANTIATE_TEST_SUITE_P(OneToEight, ExifOrientationTest,
                         ::testing::Values(OrientationCase{1, 64, 32, Red, Blue, Green, White},
                                           OrientationCase{2, 64, 32, Blue, Red, White, Green},
                                           OrientationCase{3, 64, 32, White, Green, Blue, Red},
                                           OrientationCase{4, 64, 32, Green, White, Red, Blue},
                                           OrientationCase{5, 32, 64, Red, Green, Blue, White},
                                           OrientationCase{6, 32, 64, Green, Red, White, Blue},
                                           OrientationCase{7, 32, 64, White, Blue, Green, Red},
                                           OrientationCase{8, 32, 64, Blue, White, Red, Green}));

TEST(ExifOrientation, IsOneWithoutExifOrForOtherFiles) {
  EXPECT_EQ(ExifOrientation(JpegFile(Quadrants())), 1);
  const std::string text = "not a picture";
  EXPECT_EQ(ExifOrientation(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), 1);
  EXPECT_EQ(ExifOrientation({}), 1);
  EXPECT_EQ(ExifOrientation(testing::PngFile(Quadrants(), testing::PngKind::Rgb16)), 1);
}

}  // namespace
}  // namespace velmora
