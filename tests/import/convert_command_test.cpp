/*
 * Runs the convert command in-process on photos written to a temporary folder and judges it by its
 * exit status, its two output streams and the PNG it leaves. Run supplies the status and the
 * streams, and Output decodes the file from disk, so the checks cover what was really written.
 * Status 0 means success, 1 a photo that cannot be read or an output that cannot be written, and 2
 * refused arguments. Expected colours follow from the layout of the generated photos, so changing
 * a photo means working out the crops and limits again.
 */
#include "import/convert_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "import/photo_file.h"
#include "import/raster_pixels.h"
#include "pixelart/crop.h"
#include "pixelart/levels.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// A 64 x 48 photo: top half (as the file shows it) green above yellow,
// left of x = 40 a smooth ramp, right of it flat blue.
RasterPtr MakePhoto() {
  RasterPtr photo = Raster::Create(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool top = y >= 24;  // raster rows count from the bottom
      Color c = top ? Color(0.1f, 0.7f, 0.2f) : Color(0.9f, 0.8f, 0.1f);
      // Only red is replaced, so green and blue still tell the two halves apart under the ramp.
      if (x < 40) c.r = static_cast<float>(x) / 40.0f;
      // Replaces the whole colour in both halves, which leaves columns 40 to 63 one flat colour
      // from top to bottom for the crop test.
      if (x >= 40) c = Color(0.1f, 0.2f, 0.8f);
      photo->SetPixel(x, y, c);
    }
  }
  return photo;
}

class ConvertCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    photo_ = (dir_.path() / "photo.png").string();
    output_ = (dir_.path() / "out.png").string();
    // The write returns an error text, empty on success. A fatal failure here keeps the test body
    // from running without its photo.
    ASSERT_EQ(Files::WriteAllBytesAtomic(photo_, ImageCodec::EncodePng(*MakePhoto())), "");
  }

  // Empties both streams first, so a test that runs the command several times sees only the latest
  // run's text.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunConvertCommand(args, out_, err_);
  }

  RasterPtr Output() { return ImageCodec::DecodeFile(output_, 0, nullptr); }

  testing::TempDir dir_;
  std::string photo_, output_;
  std::ostringstream out_, err_;
};

// Packs red, green and blue into 24 bits, so (1, 2, 3) becomes 0x010203. Alpha is left out: pixels
// that differ only in alpha count as one colour.
std::set<uint32_t> Colours(const Raster& raster) {
  std::set<uint32_t> colours;
  for (const pixelart::Rgba8 p : ToPixelImage(raster).pixels) colours.insert((uint32_t{p.r} << 16) | (p.g << 8) | p.b);
  return colours;
}

TEST_F(ConvertCommandTest, WritesThePictureAndOneLineOfJson) {
  ASSERT_EQ(Run({photo_, "--grid", "24", "--colours", "8", "-o", output_}), 0) << err_.str();
  const std::string line = out_.str();
  // The first newline must also be the last character, which allows exactly one line.
  ASSERT_EQ(line.find('\n'), line.size() - 1);
  const nlohmann::json json = nlohmann::json::parse(line);
  EXPECT_EQ(json["grid"], 24);
  EXPECT_EQ(json["mode"], "colours");
  const RasterPtr picture = Output();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 24);
  EXPECT_EQ(picture->height(), 24);
  // The JSON reports the colours found in the picture, which may be fewer than the 8 allowed.
  EXPECT_EQ(json["colours"], Colours(*picture).size());
  EXPECT_LE(json["colours"].get<int>(), 8);
  // The centred 48-pixel square starts at x = 8, so the ramp fills 16 of the 24 columns in two
  // halves. Eight colours cannot hold that exactly, hence an error above zero.
  EXPECT_GT(json["deltaE2000"].get<double>(), 0.0);
  EXPECT_LT(json["deltaE2000"].get<double>(), 10.0);
}

TEST_F(ConvertCommandTest, LevelsModeIsTheEditorsOriginalReduction) {
  ASSERT_EQ(Run({photo_, "--grid", "16", "--levels", "4", "-o", output_}), 0) << err_.str();
  EXPECT_EQ(nlohmann::json::parse(out_.str())["mode"], "levels");
  // Without --crop the centred square, as the editor starts.
  const pixelart::PixelImage photo = ToPixelImage(*MakePhoto());
  // For 64 x 48 this is the 48-pixel square that starts at x = 8.
  const pixelart::PixelImage square = pixelart::Crop(photo, pixelart::CentredSquare(photo.width, photo.height));
  const pixelart::PixelImage expected = pixelart::PointResize(pixelart::ReduceLevels(square, 4.0f), 16, 16);
  EXPECT_EQ(ToPixelImage(*Output()).pixels, expected.pixels);
}

TEST_F(ConvertCommandTest, TheCropCountsFromThePhotosTopLeft) {
  // The top-right 20 x 20 corner is flat blue.
  ASSERT_EQ(Run({photo_, "--grid", "8", "--crop", "44,0,20", "-o", output_}), 0) << err_.str();
  // The crop is left, top, side: 44 + 20 = 64 ends exactly at the right edge, which is still
  // allowed.
  EXPECT_EQ(Colours(*Output()).size(), 1u);
  // The top left 24 x 24 holds the ramp over green only, no yellow.
  ASSERT_EQ(Run({photo_, "--grid", "8", "--crop", "0,0,24", "-o", output_}), 0) << err_.str();
  // Green has blue at 0.2 * 255 = 51, while the flat blue area has 204 and would fail.
  for (const pixelart::Rgba8 p : ToPixelImage(*Output()).pixels) EXPECT_LT(p.b, 100) << "no blue";
  for (const pixelart::Rgba8 p : ToPixelImage(*Output()).pixels) EXPECT_GT(p.g, 150) << "green below the ramp";
  // Starting 24 rows down lands in the yellow half. Its green channel is 0.8 * 255 = 204, and the
  // upper half's, at most 179, would miss the limit of 180.
  ASSERT_EQ(Run({photo_, "--grid", "8", "--crop", "0,24,24", "-o", output_}), 0) << err_.str();
  for (const pixelart::Rgba8 p : ToPixelImage(*Output()).pixels) EXPECT_GT(p.g, 180) << "yellow below the ramp";
}

TEST_F(ConvertCommandTest, ALargePhotoIsWorkedOnFittedAndItsCropStaysInItsOwnPixels) {
  // 3000 x 750: squares of 750 side by side, red, green, blue and white.
  constexpr int kWidth = 3000, kHeight = 750;
  RasterPtr photo = Raster::Create(kWidth, kHeight);
  uint8_t* p = photo->MutableRawBytes().data();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x, p += 4) {
      // Integer division numbers the squares 0 to 3: x = 1499 gives 1 and x = 1500 gives 2. All
      // rows are alike, so the raster's bottom-up order does not matter here.
      const int square = x / kHeight;
      p[0] = square == 0 || square == 3 ? 255 : 0;
      p[1] = square == 1 || square == 3 ? 255 : 0;
      p[2] = square == 2 || square == 3 ? 255 : 0;
      p[3] = 255;
    }
  const std::string large = (dir_.path() / "large.png").string();
  ASSERT_EQ(Files::WriteAllBytesAtomic(large, ImageCodec::EncodePng(*photo)), "");
  photo.reset();

  // Receives the photo's size before fitting, which is the scale that crops are given in. At 2048
  // / 3000, a crop at 750 with side 750 becomes one at 512 with side 512.
  PhotoSize full;
  const RasterPtr fitted = DecodePhoto(large, 2048, nullptr, &full);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(full.width, kWidth);
  EXPECT_EQ(full.height, kHeight);
  EXPECT_EQ(fitted->width(), 2048) << "the command works on the photo fitted into 2048 pixels";

  // The last crop lies wholly inside green, since 800 + 650 = 1450 stays below 1500. Read as
  // fitted pixels it would cross into blue, which begins at 1024 there.
  const struct {
    const char* crop;
    pixelart::Rgba8 colour;
  } cases[] = {{"0,0,750", {255, 0, 0, 255}}, {"750,0,750", {0, 255, 0, 255}}, {"1500,0,750", {0, 0, 255, 255}},
               {"2250,0,750", {255, 255, 255, 255}}, {"800,50,650", {0, 255, 0, 255}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crop);
    ASSERT_EQ(Run({large, "--grid", "16", "--crop", c.crop, "-o", output_}), 0) << err_.str();
    const RasterPtr out = Output();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 16);
    for (const pixelart::Rgba8 px : ToPixelImage(*out).pixels) {
      // The tolerance absorbs small shifts from scaling; a pixel from a neighbouring square would
      // be off by 255 in at least one channel.
      ASSERT_NEAR(px.r, c.colour.r, 8);
      ASSERT_NEAR(px.g, c.colour.g, 8);
      ASSERT_NEAR(px.b, c.colour.b, 8);
    }
  }
  // 2300 + 750 = 3050 passes the right edge, and the message must name the photo's own size, not
  // the fitted one.
  EXPECT_EQ(Run({large, "--grid", "16", "--crop", "2300,0,750", "-o", output_}), 2);
  EXPECT_NE(err_.str().find("does not fit the photo of 3000 x 750"), std::string::npos) << err_.str();
}

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class ConvertBadArgumentsTest : public ConvertCommandTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ConvertBadArgumentsTest, AreRefusedWithStatusTwo) {
  std::vector<std::string> args;
  // The table is built before the fixture's folder exists, so rows say PHOTO and OUT and the real
  // paths are filled in here.
  for (const std::string& arg : GetParam()) args.push_back(arg == "PHOTO" ? photo_ : arg == "OUT" ? output_ : arg);
  EXPECT_EQ(Run(args), 2);
  EXPECT_NE(err_.str().find("velmora convert: "), std::string::npos);
  // A refusal must leave no trace: nothing on the normal output and no picture file.
  EXPECT_TRUE(out_.str().empty());
  EXPECT_FALSE(Files::Exists(output_));
}

using Args = std::vector<std::string>;
// Grid sizes 0 and 257 are both refused, and so is a number with trailing text such as 3x.
// --colours and --levels exclude each other, and the crop 40,0,30 ends at 70 in a photo 64 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertBadArgumentsTest,
    ::testing::Values(Args{}, Args{"--grid", "32", "-o", "OUT"}, Args{"PHOTO", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32"}, Args{"PHOTO", "--grid", "0", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "257", "-o", "OUT"}, Args{"PHOTO", "--grid", "3x", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--colours", "0", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--colours", "many", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--levels", "0", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--levels", "nan", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--colours", "8", "--levels", "4", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--crop", "1,2", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--crop", "1,2,0", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--crop", "-1,2,5", "-o", "OUT"},
                      Args{"PHOTO", "--grid", "32", "--crop", "40,0,30", "-o", "OUT"},  // past the right edge
                      Args{"PHOTO", "--grid", "32", "--sharpen", "-o", "OUT"}, Args{"PHOTO", "PHOTO", "--grid", "8", "-o", "OUT"},
                      Args{"PHOTO", "--grid"}));

TEST_F(ConvertCommandTest, AnUnreadablePhotoIsStatusOneWithAMessage) {
  EXPECT_EQ(Run({(dir_.path() / "missing.png").string(), "--grid", "8", "-o", output_}), 1);
  EXPECT_NE(err_.str().find("cannot read the photo"), std::string::npos);
  const std::string junk = (dir_.path() / "junk.jpg").string();
  // The file exists but does not decode, and it must give the same status and message as a missing
  // one.
  ASSERT_EQ(Files::WriteAllTextAtomic(junk, "this is not a picture"), "");
  EXPECT_EQ(Run({junk, "--grid", "8", "-o", output_}), 1);
  EXPECT_NE(err_.str().find("cannot read the photo"), std::string::npos);
  EXPECT_FALSE(Files::Exists(output_));
}

TEST_F(ConvertCommandTest, AnUnwritableOutputIsStatusOne) {
  // The photo is readable, so the failure comes from the output's folder, which does not exist and
  // is not created by the command.
  EXPECT_EQ(Run({photo_, "--grid", "8", "-o", (dir_.path() / "no" / "such" / "out.png").string()}), 1);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace velmora
