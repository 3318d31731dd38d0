// The image codec and the font library reach pixels only through the
// backend installed for them; without one they fail with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/image_backend.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/sdl/sdl_glyph_rasterizer.h"
#include "platform/sdl/sdl_image_backend.h"
#include "platform/ui/font.h"
#include "platform/ui/glyph_rasterizer.h"
#include "platform/ui/text.h"

namespace velmora {
namespace {

// Decodes anything into 2 x 3 RGBA rows whose red byte is 10 * top row + column,
// and keeps the rows it was asked to encode.
class RowBackend final : public ImageBackend {
 public:
  mutable std::vector<std::vector<uint8_t>> encodedRows;

  bool Decode(std::span<const uint8_t>, const std::function<void(const PixelRows&)>& use,
              std::string&) const override {
    std::vector<uint8_t> pixels;
    for (int t = 0; t < 3; ++t)
      for (int x = 0; x < 2; ++x) pixels.insert(pixels.end(), {static_cast<uint8_t>(10 * t + x), 0, 0, 255});
    use(PixelRows{2, 3, 8, pixels.data()});
    return true;
  }
  std::vector<uint8_t> EncodePng(const PixelRows& rows, PixelFormat format) const override {
    const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * BytesPerPixel(format);
    for (int t = 0; t < rows.height; ++t) {
      const uint8_t* row = rows.pixels + t * rows.pitch;
      encodedRows.emplace_back(row, row + rowBytes);
    }
    return {1, 2, 3};
  }
};

// Puts the SDL backends back after a test swapped them.
struct RestoreSdlCodecs {
  ~RestoreSdlCodecs() {
    ImageCodec::SetBackend(std::make_shared<SdlImageBackend>());
    FontLibrary::SetRasterizer(std::make_unique<SdlGlyphRasterizer>());
  }
};

// A PNG signature and header chunk declaring 2 x 3 pixels: the codec reads
// the size before it asks the backend.
const std::vector<uint8_t> kSomeBytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                         0,    0,   0,   2,   0,    0,    0,    3,    8, 6, 0, 0,  0};

TEST(ImageCodecSeamTest, DecodingTurnsTheBackendsTopRowFirstRowsIntoABottomRowFirstRaster) {
  RestoreSdlCodecs restore;
  ImageCodec::SetBackend(std::make_shared<RowBackend>());
  const RasterPtr raster = ImageCodec::Decode(kSomeBytes, 0, nullptr);
  ASSERT_NE(raster, nullptr);
  ASSERT_EQ(raster->width(), 2);
  ASSERT_EQ(raster->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(raster->RawBytes()[(y * 2 + x) * 4], 10 * (2 - y) + x) << x << "," << y;
}

TEST(ImageCodecSeamTest, EncodingHandsTheBackendTheRastersLastRowFirst) {
  RestoreSdlCodecs restore;
  auto backend = std::make_shared<RowBackend>();
  ImageCodec::SetBackend(backend);
  Raster raster(1, 3, PixelFormat::RGB24);
  for (int y = 0; y < 3; ++y) raster.MutableRawBytes()[y * 3] = static_cast<uint8_t>(y + 1);
  EXPECT_EQ(ImageCodec::EncodePng(raster), (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_EQ(backend->encodedRows.size(), 3u);
  EXPECT_EQ(backend->encodedRows[0], (std::vector<uint8_t>{3, 0, 0}));
  EXPECT_EQ(backend->encodedRows[2], (std::vector<uint8_t>{1, 0, 0}));
}

TEST(ImageCodecSeamTest, WithoutABackendDecodingFailsWithAMessageAndEncodingGivesNoBytes) {
  RestoreSdlCodecs restore;
  ImageCodec::SetBackend(nullptr);
  std::string error;
  EXPECT_EQ(ImageCodec::Decode(kSomeBytes, 0, &error), nullptr);
  EXPECT_EQ(error, "no image decoder is installed");
  EXPECT_TRUE(ImageCodec::EncodePng(Raster(2, 2)).empty());
}

TEST(GlyphRasterizerSeamTest, WithoutARasterizerTextIsReportedOnceAndLabelsStillLayOut) {
  RestoreSdlCodecs restore;
  FontLibrary::SetRasterizer(nullptr);
  LogCapture log;
  EXPECT_FALSE(Fonts::Available());
  Engine engine;
  auto* label = engine.CreateObject("Label")->AddComponent<Text>();
  label->SetText("12");
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterCount, 2);
  EXPECT_FALSE(label->textInfo().characterInfo[0].isVisible);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message, "Text cannot be drawn: no glyph rasteriser is installed");
}

}  // namespace
}  // namespace velmora
