// Renaming what the player kept under the catalogue's old IDs, which
// carried the grid ("emoji-1f98a-32"), to the current ones ("emoji-1f98a").
#include "library/catalogue_id_migration.h"

#include <gtest/gtest.h>

#include "library/image_data_holder.h"
#include "platform/core/files.h"
#include "storage/replay_file.h"
#include "storage/unlock_list.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Moves a player's progress files, replays and unlocks from old picture IDs to current ones, and
// checks that whatever cannot be moved stays as it was. The catalogue in memory decides which IDs
// are current, while the files live in a temporary folder with the unlock list beside the saved
// pictures. CurrentCatalogueId settles one ID, and MigrateCatalogueIds applies the renaming to the
// folder and to the unlock list together.
class CatalogueIdMigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "emoji-32-20e3" has a grid-like number inside its current ID, so cutting at the first "-32"
    // would ruin it; only the last part may be dropped.
    for (const char* id : {"emoji-1f98a", "emoji-32-20e3", "clip-apple", "sample-cottage"}) {
      auto record = std::make_shared<ImageData>();
      record->ID = id;
      catalogue.imageDatas.push_back(record);
    }
    saved = dir.path() / "Saved";
    ASSERT_TRUE(Files::CreateDirectory(saved));
  }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_EQ(Files::WriteAllTextAtomic(saved / name, text), "");
  }
  ImageDataHolder catalogue;
  testing::TempDir dir;
  std::filesystem::path saved;
};

TEST_F(CatalogueIdMigrationTest, TellsTheCurrentIdOfAnOldOne) {
  struct Case {
    const char* old;
    const char* current;
  };
  // An empty result means there is nothing to rename. "clip-apple-32" gives one although
  // "clip-apple" is in the catalogue, so the ending is not stripped from just any ID.
  const Case cases[] = {
      {"emoji-1f98a-32", "emoji-1f98a"}, {"emoji-1f98a-64", "emoji-1f98a"}, {"emoji-32-20e3-24", "emoji-32-20e3"},
      {"emoji-1f98a", ""} /* current already */, {"emoji-1f98a-40", ""} /* no such grid */,
      {"emoji-1f431-32", ""} /* not in the catalogue */, {"clip-apple-32", ""}, {"sample-cottage", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentCatalogueId(c.old, catalogue), c.current) << c.old;
}

TEST_F(CatalogueIdMigrationTest, RenamesProgressReplaysAndUnlocksOnceAndLosesNothing) {
  Write("emoji-1f98a-32.jpg", "fox progress");
  // The replay's path is derived from the progress file's path, so renaming one without the other
  // would part them. Its folder has to be created before the write.
  const auto oldReplay = ReplayFile::PathFor(saved / "emoji-1f98a-32.jpg");
  ASSERT_TRUE(Files::CreateDirectory(oldReplay.parent_path()));
  ASSERT_EQ(Files::WriteAllTextAtomic(oldReplay, "fox replay"), "");
  Write("emoji-1f431-32.jpg", "a picture no longer in the catalogue");
  Write("0b8e6c1e-2f8a-4d1e-9b53-5f3f8b1c2d4e.jpg", "a finished work");
  const auto unlockFile = dir.path() / "unlocked.json";
  // One entry to rename, one unknown to the catalogue and one already current, so a single pass
  // meets all three outcomes.
  std::vector<std::string> unlocked = {"emoji-32-20e3-48", "emoji-1f431-32", "clip-apple"};
  ASSERT_TRUE(UnlockList::Save(unlockFile, unlocked));

  const IdMigration done = MigrateCatalogueIds(catalogue, saved, unlocked, unlockFile);
  // The replay moves along with its progress file but is not counted separately.
  EXPECT_EQ(done.progressFiles, 1);
  EXPECT_EQ(done.unlocks, 1);
  EXPECT_EQ(Files::ReadAllText(saved / "emoji-1f98a.jpg"), "fox progress");
  EXPECT_FALSE(Files::Exists(saved / "emoji-1f98a-32.jpg"));
  EXPECT_EQ(Files::ReadAllText(ReplayFile::PathFor(saved / "emoji-1f98a.jpg")), "fox replay");
  EXPECT_FALSE(Files::Exists(oldReplay));
  EXPECT_EQ(Files::ReadAllText(saved / "emoji-1f431-32.jpg"), "a picture no longer in the catalogue") << "kept";
  EXPECT_TRUE(Files::Exists(saved / "0b8e6c1e-2f8a-4d1e-9b53-5f3f8b1c2d4e.jpg"));
  const std::vector<std::string> expected = {"emoji-32-20e3", "emoji-1f431-32", "clip-apple"};
  // The vector passed in is updated as well as the file, so the caller need not load the list
  // again.
  EXPECT_EQ(unlocked, expected);
  EXPECT_EQ(UnlockList::Load(unlockFile).ids, expected) << "order kept";

  // A second pass finds no old ID it can rename, so running the migration repeatedly does no harm.
  const IdMigration again = MigrateCatalogueIds(catalogue, saved, unlocked, unlockFile);
  EXPECT_EQ(again.progressFiles, 0);
  EXPECT_EQ(again.unlocks, 0);
}

TEST_F(CatalogueIdMigrationTest, AFileAlreadyUnderTheNewIdIsNeverReplaced) {
  Write("emoji-1f98a.jpg", "played after the update");
  Write("emoji-1f98a-32.jpg", "played before it");
  std::vector<std::string> unlocked;
  // With the new name taken, both files keep their contents and the count stays at zero. The
  // unlock list is empty, so no file is created for it.
  EXPECT_EQ(MigrateCatalogueIds(catalogue, saved, unlocked, dir.path() / "unlocked.json").progressFiles, 0);
  EXPECT_EQ(Files::ReadAllText(saved / "emoji-1f98a.jpg"), "played after the update");
  EXPECT_EQ(Files::ReadAllText(saved / "emoji-1f98a-32.jpg"), "played before it");
  EXPECT_FALSE(Files::Exists(dir.path() / "unlocked.json")) << "nothing to write";
}

}  // namespace
}  // namespace velmora
