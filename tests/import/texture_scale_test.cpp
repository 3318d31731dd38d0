/*
 * Checks nearest-pixel resizing of a raster in place, both the pixels it yields and the way its
 * rows are shared among threads. Sources are filled so that a pixel's colour gives away its
 * position, which lets a result be compared with the source pixel it should have come from. The
 * threading test sets a processor count, resizes, then reads back the record of the last run, so
 * that record has to be read before another resize.
 */
#include "import/texture_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"

namespace velmora {
namespace {

// A raster whose every pixel has its own colour.
RasterPtr Numbered(int width, int height, PixelFormat format = PixelFormat::RGBA32) {
  // Red holds x and green holds y. Colours are distinct only while neither side exceeds 256, since
  // the casts to a byte would wrap after 255.
  auto raster = Raster::Create(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      raster->SetPixel(x, y, Color(ByteToChannel(static_cast<unsigned char>(x)),
                                   ByteToChannel(static_cast<unsigned char>(y)), ByteToChannel(200), 1.0f));
  return raster;
}

class TextureScaleTest : public ::testing::Test {
 protected:
  // The processor count is static and outlives a test, so it is set back to 0 to keep one test's
  // choice from reaching the next.
  void TearDown() override { TextureScale::SetProcessorCount(0); }
};

TEST_F(TextureScaleTest, UpscalingByTwoRepeatsEachPixelAsATwoByTwoBlock) {
  const auto source = Numbered(4, 4);
  auto tex = Numbered(4, 4);
  const int appliesBefore = tex->applyCount();
  TextureScale::Point(*tex, 8, 8);
  ASSERT_EQ(tex->width(), 8);
  ASSERT_EQ(tex->height(), 8);
  EXPECT_EQ(tex->format(), PixelFormat::RGBA32);
  // The whole resize counts as one apply, however many ranges shared the rows.
  EXPECT_EQ(tex->applyCount(), appliesBefore + 1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(tex->GetPixel(x, y), source->GetPixel(x / 2, y / 2)) << x << "," << y;
}

TEST_F(TextureScaleTest, ResultPixelComesFromTheFlooredSourcePosition) {
  struct Case {
    int w, h, w2, h2;
  };
  // The cases shrink, grow and mix both, with sides that do not divide evenly. From 7 columns to
  // 3, x = 0, 1, 2 reads columns 0, 2, 4; multiplying before the integer division is what gives
  // the floored position.
  for (const Case c : {Case{7, 5, 3, 2}, Case{3, 2, 7, 5}, Case{10, 10, 256, 256}, Case{256, 256, 32, 32},
                       Case{5, 1, 1, 9}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " -> " + std::to_string(c.w2) + "x" +
                 std::to_string(c.h2));
    const auto source = Numbered(c.w, c.h);
    auto tex = Numbered(c.w, c.h);
    TextureScale::Point(*tex, c.w2, c.h2);
    for (int y = 0; y < c.h2; ++y)
      for (int x = 0; x < c.w2; ++x)
        ASSERT_EQ(tex->GetPixel(x, y), source->GetPixel(x * c.w / c.w2, y * c.h / c.h2)) << x << "," << y;
  }
}

TEST_F(TextureScaleTest, ResizingToTheSameSizeKeepsEveryPixelInEveryFormat) {
  for (const PixelFormat format : {PixelFormat::RGB24, PixelFormat::RGBA32, PixelFormat::ARGB32}) {
    auto tex = Raster::Create(13, 9, format);
    // Random bytes fill every channel, alpha included, and the comparison is on raw bytes, so a
    // changed channel order would show.
    for (auto& byte : tex->MutableRawBytes()) byte = static_cast<uint8_t>(Random::Range(0, 256));
    const std::vector<uint8_t> before(tex->RawBytes().begin(), tex->RawBytes().end());
    TextureScale::Point(*tex, 13, 9);
    EXPECT_EQ(tex->format(), format);
    EXPECT_EQ(std::vector<uint8_t>(tex->RawBytes().begin(), tex->RawBytes().end()), before);
  }
}

struct RangeCase {
  const char* name;
  int processors;
  int newHeight;
  std::vector<ThreadData> ranges;
};

TEST_F(TextureScaleTest, SplitsRowsIntoRangesWithTheLastOnTheCallingThread) {
  std::vector<ThreadData> eightOf32;
  for (int i = 0; i < 8; ++i) eightOf32.push_back({i * 32, (i + 1) * 32});
  // Each range gets rows / processors rows, at least one, and the last also takes the remainder:
  // 10 rows on 3 processors give 3, 3 and 4. With fewer rows than processors there are only as
  // many ranges as rows.
  const std::vector<RangeCase> cases = {
      {"256 rows on 8 processors", 8, 256, eightOf32},
      {"fewer rows than processors", 8, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {"7 rows on 2 processors", 2, 7, {{0, 3}, {3, 7}}},
      {"remainder rows go to the last range", 3, 10, {{0, 3}, {3, 6}, {6, 10}}},
      {"one processor", 1, 50, {{0, 50}}},
      {"one row", 8, 1, {{0, 1}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextureScale::RowRanges(c.newHeight, c.processors), c.ranges);

    TextureScale::SetProcessorCount(c.processors);
    auto tex = Numbered(10, 10);
    TextureScale::Point(*tex, c.newHeight, c.newHeight);
    // The finish count includes the range run by the calling thread, so it equals the number of
    // ranges.
    EXPECT_EQ(TextureScale::FinishCount(), static_cast<int>(c.ranges.size()));
    std::vector<TextureScale::RangeRun> runs = TextureScale::LastRuns();
    ASSERT_EQ(runs.size(), c.ranges.size());
    for (const ThreadData& range : c.ranges) {
      // Runs are looked up by range because threads may finish in any order.
      const auto run = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.range == range; });
      ASSERT_NE(run, runs.end()) << range.start << ".." << range.end;
      const bool last = range == c.ranges.back();
      EXPECT_EQ(run->onCallingThread, last) << range.start << ".." << range.end;
    }
  }
}

TEST_F(TextureScaleTest, RefusesSizesBelowOneAndEmptySources) {
  auto tex = Numbered(4, 4);
  EXPECT_THROW(TextureScale::Point(*tex, 0, 4), std::invalid_argument);
  EXPECT_THROW(TextureScale::Point(*tex, 4, -1), std::invalid_argument);
  EXPECT_EQ(tex->width(), 4) << "a refused call leaves the raster as it was";
  // A released raster stands for the empty source; the target size is valid here, so only the
  // source can cause the refusal.
  tex->Release();
  EXPECT_THROW(TextureScale::Point(*tex, 4, 4), std::invalid_argument);
}

}  // namespace
}  // namespace velmora
