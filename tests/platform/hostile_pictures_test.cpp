// Pictures made to hurt: headers that claim huge sizes, small files that
// decode to huge pictures, CMYK and cut-short files. Each is refused or read
// within its memory budget, with the budget set on the process that decodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/app.h"
#include "import/photo_file.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/image_header.h"
#include "puzzle/analyze_command.h"
#include "support/child_process.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

using testing::JpegOptions;
using testing::MakeJpeg;
using testing::MakePng;
using testing::PngOptions;
using testing::Rgb;

// Being std::size_t, it makes the budgets below multiply in that type: 1024 * kMiB is
// 1,073,741,824.
constexpr std::size_t kMiB = std::size_t{1} << 20;
// What an import may use at its peak, and what `velmora analyze` may.
constexpr std::size_t kImportBudget = 300 * kMiB;
constexpr std::size_t kAnalyzeBudget = 1024 * kMiB;
// Passed to DecodePhoto as the size asked for. The table below shows its effect: the longer side
// comes down to 256 and the other follows in proportion, so 3000 x 2000 gives 2000 * 256 / 3000 =
// 170.67, rounded to 171. A picture already smaller, such as 64 x 48, keeps its size.
constexpr int kImportSize = 256;
// The three channels differ by far more than the tolerance of 6 used below: red and blue are 60
// apart, so a decoder that swapped them would fail the pixel check.
constexpr Rgb kGreen{30, 200, 90};

struct PictureCase {
  const char* name;
  // A function rather than the bytes, so that a picture is built only when its turn comes and the
  // large ones are not all held at once.
  std::function<std::vector<uint8_t>()> make;
  // Empty: read; otherwise part of the reason it is refused.
  const char* refusal;
  // Left at 0 for refused pictures, whose branch returns before the size is compared.
  int width = 0;  // of the raster read for import
  int height = 0;
};

// Several cases sit on either side of a limit. 8000 x 8000 is 64,000,000 pixels and is still read,
// while 12000 x 12000 is 144,000,000 and is refused. The progressive JPEG of 7000 x 7000 has only
// 49,000,000 pixels, yet it is refused where the larger plain JPEG is read, so the pixel count
// alone does not decide.
std::vector<PictureCase> Cases() {
  return {
      {"PNG header edited to 30000 x 30000", [] { return testing::WithPngSize(MakePng(16, 16, kGreen), 30000, 30000); },
       "more than the 64 megapixels"},
      {"JPEG header edited to 30000 x 30000",
       [] { return testing::WithJpegSize(MakeJpeg(16, 16, kGreen), 30000, 30000); }, "more than the 64 megapixels"},
      {"PNG header edited to 1 x 4000000000", [] { return testing::WithPngSize(MakePng(16, 16, kGreen), 1, 4000000000u); },
       "more than a million"},
      {"PNG of 8000 x 8000 in one colour (a small bomb)", [] { return MakePng(8000, 8000, kGreen); }, "", 256, 256},
      {"PNG of 12000 x 12000 in one colour", [] { return MakePng(12000, 12000, kGreen); }, "more than the 64 megapixels"},
      {"interlaced PNG of 6000 x 3000", [] { return MakePng(6000, 3000, kGreen, PngOptions{.interlaced = true}); }, "",
       256, 128},
      {"JPEG of 8000 x 8000 in one colour", [] { return MakeJpeg(8000, 8000, kGreen, JpegOptions{.quality = 50}); }, "", 256, 256},
      {"progressive JPEG of 3000 x 2000",
       [] { return MakeJpeg(3000, 2000, kGreen, JpegOptions{.progressive = true, .quality = 50}); }, "",
       256, 171},
      {"progressive JPEG of 7000 x 7000",
       [] { return MakeJpeg(7000, 7000, kGreen, JpegOptions{.progressive = true, .quality = 50}); },
       "needs more memory than a picture may use"},
      {"progressive JPEG of 8000 x 8000",
       [] { return MakeJpeg(8000, 8000, kGreen, JpegOptions{.progressive = true, .quality = 50}); },
       "a JPEG of this kind may have about 44 megapixels"},
      {"CMYK JPEG", [] { return MakeJpeg(64, 48, kGreen, JpegOptions{.kind = testing::JpegKind::Cmyk}); }, "", 64, 48},
      {"CMYK JPEG of 8000 x 8000",
       [] { return MakeJpeg(8000, 8000, kGreen, JpegOptions{.kind = testing::JpegKind::Cmyk, .quality = 50}); }, "",
       256, 256},
      // Metadata is never inflated or kept: text chunks that inflate a
      // thousand fold, a colour profile, EXIF and ICC blocks by the hundred.
      {"PNG with 20 zTXt chunks inflating to 100 MB each",
       [] { return testing::WithPngChunks(MakePng(16, 16, kGreen), std::vector(20, testing::CompressedTextChunk("zTXt", 100'000'000))); },
       "", 16, 16},
      {"PNG with 20 iTXt chunks inflating to 100 MB each",
       [] { return testing::WithPngChunks(MakePng(16, 16, kGreen), std::vector(20, testing::CompressedTextChunk("iTXt", 100'000'000))); },
       "", 16, 16},
      {"PNG with a colour profile inflating to 100 MB",
       [] { return testing::WithPngChunks(MakePng(16, 16, kGreen), {testing::CompressedTextChunk("iCCP", 100'000'000)}); },
       "", 16, 16},
      {"PNG with 400 tEXt chunks of 64 KB",
       [] {
         // 400 chunks of 65,536 bytes make 25 MiB of text around a picture of 16 x 16.
         return testing::WithPngChunks(MakePng(16, 16, kGreen),
                                       std::vector(400, testing::PngChunk{"tEXt", std::vector<uint8_t>(65536, 'a')}));
       },
       "", 16, 16},
      {"JPEG with 500 EXIF blocks of 64 KB",
       [] {
         std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0xff, 0xff};
         // 65,533 bytes is the most one JPEG segment can carry: its 16-bit length field ends at
         // 65,535 and counts its own two bytes. The resize keeps the leading bytes and fills up
         // the rest.
         exif.resize(65533, 0xee);
         return testing::WithJpegSegments(MakeJpeg(64, 48, kGreen), 0xe1, exif, 500);
       },
       "", 64, 48},
      {"JPEG with 500 ICC blocks of 64 KB",
       [] {
         std::vector<uint8_t> icc = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
         icc.resize(65533, 0xcc);
         // The 500 segments are identical copies, about 31 MiB together, and the picture must
         // still come out at its full 64 x 48.
         return testing::WithJpegSegments(MakeJpeg(64, 48, kGreen), 0xe2, icc, 500);
       },
       "", 64, 48},
      {"JPEG cut in half",
       [] {
         auto jpeg = MakeJpeg(512, 512, kGreen);
         // The front half still has the JPEG signature, so the refusal has to come from the
         // missing end and not from an unknown format.
         jpeg.resize(jpeg.size() / 2);
         return jpeg;
       },
       "cut short"},
      {"PNG cut in half",
       [] {
         auto png = MakePng(512, 512, kGreen);
         png.resize(png.size() / 2);
         return png;
       },
       "cut short"},
  };
}

// The parent builds and writes each picture, and the child only decodes it and checks the result,
// so the work of encoding is done before the limited process starts.
TEST(HostilePicturesTest, EachIsRefusedOrReadForImportWithinItsBudget) {
  testing::TempDir dir;
  for (const PictureCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The name has no extension and serves PNG and JPEG cases alike, so the format has to be told
    // from the content. Each case overwrites the file of the one before.
    const std::filesystem::path file = dir.path() / "picture";
    ASSERT_TRUE(Files::WriteAllBytesAtomic(file, c.make()).empty());
    const testing::ChildEnd end = testing::RunInChild(
        [&] {
          std::string error;
          const RasterPtr raster = DecodePhoto(file, kImportSize, &error);
          // Tests the first character, not the pointer: the table gives each case a string, so it
          // is not null here. A refusal needs both a null raster and the expected reason.
          if (*c.refusal) {
            EXPECT_EQ(raster, nullptr);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            return;
          }
          // A failed ASSERT returns from the lambda only, which guards the uses of raster below
          // while the parent goes on to the next case.
          ASSERT_NE(raster, nullptr) << error;
          EXPECT_EQ(raster->width(), c.width);
          EXPECT_EQ(raster->height(), c.height);
          // Every pixel comes out in the picture's own colour: red and blue
          // in their places, no grey lower part.
          for (int y = 0; y < raster->height(); y += 7)
            for (int x = 0; x < raster->width(); x += 7) {
              // Four bytes per pixel, rows stored without padding: in a raster 256 wide, x = 7 and
              // y = 7 give (7 * 256 + 7) * 4 = 7196.
              const uint8_t* p = raster->RawBytes().data() + (static_cast<std::size_t>(y) * raster->width() + x) * 4;
              // The colours may be off by a little because JPEG is lossy, but alpha must be
              // exactly 255.
              ASSERT_NEAR(p[0], kGreen.r, 6) << x << "," << y;
              ASSERT_NEAR(p[1], kGreen.g, 6) << x << "," << y;
              ASSERT_NEAR(p[2], kGreen.b, 6) << x << "," << y;
              ASSERT_EQ(p[3], 255);
            }
        },
        testing::ChildLimits::AddressSpace(kImportBudget));
    // When exited is false, status holds a signal number, otherwise the exit status. Both are
    // checked, because a child that was killed has no exit status to compare.
    EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
    EXPECT_EQ(end.status, 0);
  }
}

// The limit on pixels is met exactly by 4000 x 4000 = 16,000,000, which must succeed, while 8000 x
// 8000 must be refused although the import above reads it. The noise picture has that same allowed
// size, so its refusal comes from the number of its colours.
TEST(HostilePicturesTest, AnalyzeRefusesWhatItCannotHoldAndReadsItsLargestPictureWithinOneGibibyte) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int status;
    const char* message;
    // Null leaves the option off the command line, so the command runs with its default.
    const char* reduce = nullptr;  // --reduce, when given
  };
  // Every pixel its own colour, as far as 24 bits go.
  testing::RgbPicture noise{4000, 4000, std::vector<uint8_t>(std::size_t{4000} * 4000 * 3)};
  uint32_t seed = 12345;
  // A linear congruential generator whose unsigned product wraps at 32 bits by definition. The top
  // byte is taken because the low bits of such a generator repeat after short periods. The fixed
  // seed gives the same 48,000,000 bytes on each run.
  for (uint8_t& byte : noise.rgb) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  const std::vector<Case> cases = {
      {"PNG header edited to 20000 x 20000", testing::WithPngSize(MakePng(16, 16, kGreen), 20000, 20000), 1,
       "more than the 64 megapixels"},
      {"PNG of 8000 x 8000", MakePng(8000, 8000, kGreen), 1, "more than the 16000000 pixels"},
      {"PNG of 4000 x 4000", MakePng(4000, 4000, kGreen), 0, ""},
      {"noise PNG of 4000 x 4000 at --reduce 255", testing::PngFile(noise, testing::PngKind::Rgb8), 1,
       "has more than 65536 colours at --reduce 255", "255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "picture.png";
    ASSERT_TRUE(Files::WriteAllBytesAtomic(file, c.bytes).empty());
    const testing::ChildEnd end = testing::RunInChild(
        [&] {
          std::ostringstream out, err;
          // The arguments start after the command's name, unlike the full command line that RunApp
          // takes further down.
          std::vector<std::string> args{file.string()};
          if (c.reduce) args.insert(args.end(), {"--reduce", c.reduce});
          EXPECT_EQ(RunAnalyzeCommand(args, out, err), c.status) << err.str();
          EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
          // Output must be there exactly when the status is 0: a failed run may write to err but
          // must leave out empty.
          EXPECT_EQ(out.str().empty(), c.status != 0);
        },
        testing::ChildLimits::AddressSpace(kAnalyzeBudget));
    EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
    EXPECT_EQ(end.status, 0);
  }
}

// At four bytes a pixel, 4000 x 4000 needs about 61 MiB, more than the 48 MiB the child gets. The
// test above analyzes a picture of this size with status 0, so here it is the memory that fails
// and not a size check.
TEST(HostilePicturesTest, RunningOutOfMemoryIsAFailedDecodeAndAFailedCommandNeverAnException) {
  // AddressSanitizer reserves a huge range of addresses for its shadow memory, so a process built
  // with it cannot run under a small address-space limit.
  if (!testing::AddressSpaceLimitsApply()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "picture.png";
  ASSERT_TRUE(Files::WriteAllBytesAtomic(file, MakePng(4000, 4000, kGreen)).empty());
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        std::string error;
        EXPECT_EQ(ImageCodec::DecodeFile(file, 0, &error), nullptr);
        EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
        std::ostringstream out, err;
        const std::vector<std::string> args{file.string()};
        // Runs in the same child after the failed decode, so the process must still be usable
        // after running out of memory once.
        EXPECT_EQ(RunAnalyzeCommand(args, out, err), 1);
        EXPECT_NE(err.str().find("not enough memory"), std::string::npos) << err.str();
      },
      testing::ChildLimits::AddressSpace(48 * kMiB));
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
}

TEST(HostilePicturesTest, ACommandThatRunsOutOfMemoryAnywhereEndsWithStatusOneNotAnException) {
  if (!testing::AddressSpaceLimitsApply()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  testing::TempDir dir;
  const std::filesystem::path photo = dir.path() / "photo.png";
  // 16000 x 250 is 4,000,000 pixels: one copy at four bytes each takes about 15 MiB, two about 31
  // MiB, against a limit of 24 MiB.
  ASSERT_TRUE(Files::WriteAllBytesAtomic(photo, MakePng(16000, 250, kGreen)).empty());
  const std::string out = (dir.path() / "out.png").string();
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        // convert reads the photo as the import editor does, a panorama
        // with its short side whole: 4 megapixels here, and working on them
        // needs more room than the limit leaves.
        std::vector<std::string> args{"velmora", "convert", photo.string(), "--grid", "32", "-o", out};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not grow or change while argv
        // is in use.
        for (std::string& arg : args) argv.push_back(arg.data());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunApp(static_cast<int>(argv.size()), argv.data()), 1);
        // Ends the capture begun before RunApp, which takes no streams and is therefore read
        // through the process's own stderr.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not enough memory"), std::string::npos) << err;
      },
      testing::ChildLimits::AddressSpace(24 * kMiB));
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
}

TEST(HostilePicturesTest, TheHeaderCheckReadsSizesAndRefusesMalformedHeaders) {
  // Width and height differ in both pictures, so a reader that swapped them would be caught.
  const auto png = MakePng(7, 5, kGreen, PngOptions{.interlaced = true});
  const auto jpeg = MakeJpeg(9, 4, kGreen, JpegOptions{.progressive = true, .quality = 90});
  std::string error;
  const auto pngHeader = ReadImageHeader(png, &error);
  ASSERT_TRUE(pngHeader) << error;
  EXPECT_EQ(pngHeader->width, 7);
  EXPECT_EQ(pngHeader->height, 5);
  EXPECT_TRUE(pngHeader->interlaced);
  const auto jpegHeader = ReadImageHeader(jpeg, &error);
  ASSERT_TRUE(jpegHeader) << error;
  EXPECT_EQ(jpegHeader->width, 9);
  EXPECT_EQ(jpegHeader->height, 4);
  EXPECT_EQ(jpegHeader->components, 3);
  EXPECT_TRUE(jpegHeader->progressive);

  // The 20 bytes of PNG end between the two sizes: 8 of signature, 4 of chunk length, 4 of chunk
  // type and 4 of width, with the height gone. The 3 bytes of JPEG stop inside the marker that
  // follows the start of the image.
  const std::vector<std::pair<std::vector<uint8_t>, const char*>> refused = {
      {{}, "not a PNG or JPEG"},
      {std::vector<uint8_t>(png.begin(), png.begin() + 20), "cut short"},
      {testing::WithPngSize(png, 0, 5), "size of zero"},
      {testing::WithJpegSize(jpeg, 9, 0), "size of zero"},
      {std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3), "ends"},
      {{'G', 'I', 'F', '8', '9', 'a'}, "not a PNG or JPEG"},
  };
  for (const auto& [bytes, why] : refused) {
    EXPECT_FALSE(ReadImageHeader(bytes, &error));
    // The same error string serves all cases and still holds the previous reason on entry, so a
    // refusal that wrote nothing fails here wherever the expected reason changes.
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace velmora
