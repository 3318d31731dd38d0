#include <gtest/gtest.h>

#include <fstream>

#include "app/app_icon.h"
#include "app/asset_folder.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(AssetFolder, FoundBesideTheProgramThenInTheInstalledDataFolderThenInTheBuild) {
  testing::TempDir dir;
  const auto root = dir.path();
  // A build tree: assets beside the program.
  Touch(root / "build" / "velmora");
  std::filesystem::create_directories(root / "build" / "assets");
  EXPECT_EQ(AssetFolderFor(root / "build" / "velmora"), (root / "build" / "assets").lexically_normal());
  // An installed copy: PREFIX/bin/velmora and PREFIX/share/velmora.
  Touch(root / "prefix" / "bin" / "velmora");
  std::filesystem::create_directories(root / "prefix" / "share" / "velmora");
  EXPECT_EQ(AssetFolderFor(root / "prefix" / "bin" / "velmora"), (root / "prefix" / "share" / "velmora").lexically_normal());
  // Neither: the build's own asset folder.
  Touch(root / "elsewhere" / "velmora");
  EXPECT_EQ(AssetFolderFor(root / "elsewhere" / "velmora"), std::filesystem::path(VELMORA_ASSET_DIR));
}

TEST(AppIcon, IsAnOpaqueRoundedTileWithClearCorners) {
  const RasterPtr icon = MakeAppIcon(128);
  ASSERT_EQ(icon->width(), 128);
  EXPECT_LT(icon->GetPixel(1, 1).a, 0.05f);      // outside the rounded corner
  EXPECT_GT(icon->GetPixel(64, 8).a, 0.95f);     // the tile near its edge
  EXPECT_GT(icon->GetPixel(64, 64).a, 0.95f);    // the middle cell
  EXPECT_NE(icon->GetPixel(64, 64), icon->GetPixel(64, 10));  // a cell on the tile
}

}  // namespace
}  // namespace velmora
