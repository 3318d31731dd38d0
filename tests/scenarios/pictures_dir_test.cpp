// A headless run given --pictures-dir saves into that folder as the
// desktop gallery does: the picture and its replay, side by side.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game_runner.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "support/gif_frames.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

class PicturesDirTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::ClearOverride(); }
  testing::TempDir data;
  testing::TempDir pictures;
};

TEST_F(PicturesDirTest, SaveAndSaveReplayWriteBothFilesIntoTheAlbum) {
  // The menu's sample picture, a flood fill in its corner,
  // finish now (and confirm it), then Save and Save replay on the finish card (twice, so
  // the second save of each finds its first name taken).
  const std::string script = (data.path() / "finish.txt").string();
  std::ofstream(script) << "wait 100\ntap @Tile:sample-cottage\nwait 10\n"
                           "tap @FloodFillButton\nwait 2\ntap cell:0,0\nwait 2\n"
                           "tap @FinishNowButton\nwait 5\ntap @FinishButton\nwait 5\n"
                           "tap @SaveButton\nwait 2\n"
                           "tap @SaveReplayButton\nwait 2\n"
                           "tap @SaveButton\nwait 2\n"
                           "tap @SaveReplayButton\nwait 2\n";
  const std::string dataDir = (data.path() / "app").string();
  ASSERT_EQ(RunGameCommandLine({"--headless", "--data-dir", dataDir, "--pictures-dir", pictures.path().string(),
                                "--script", script}),
            0);
  const std::filesystem::path album = pictures.path() / "Velmora";
  const auto files = Files::ListFiles(album);
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.filename().string());
  ASSERT_EQ(names, (std::vector<std::string>{"image-1.png", "image.png", "replay-1.gif", "replay.gif"}));

  const RasterPtr png = ImageCodec::DecodeFile((album / "image.png").string(), 0, nullptr);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 256);
  const testing::DecodedGif gif = testing::DecodeGif(Files::ReadAllBytes(album / "replay.gif").value());
  ASSERT_EQ(gif.error, "");
  EXPECT_EQ(gif.width, 256);
  EXPECT_EQ(gif.frames.size(), 60u);
  // The replay ends on the saved picture (the half-transparent greys of
  // the unpainted pixels over white).
  for (int y = 0; y < 256; y += 16)
    for (int x = 0; x < 256; x += 16) {
      const Color c = png->GetPixel(x, 255 - y);
      const uint8_t* g = &gif.frames.back()[(static_cast<std::size_t>(y) * 256 + x) * 4];
      if (c.a == 0.0f) {
        EXPECT_EQ(g[3], 0) << x << "," << y;
        continue;
      }
      EXPECT_NEAR(g[0], (c.r * c.a + 1.0f - c.a) * 255.0f, 1.5f) << x << "," << y;
      EXPECT_NEAR(g[2], (c.b * c.a + 1.0f - c.a) * 255.0f, 1.5f) << x << "," << y;
    }
}

}  // namespace
}  // namespace velmora
