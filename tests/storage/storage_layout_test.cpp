// The storage folders: Saved, Imported and Completed hold progress files and
// nothing else (any reader may take every file there for a record), replays
// and damaged files live apart, and a data folder of the earlier layout,
// where they lay beside the progress files, is moved into this one at start
// without losing a byte.
#include "storage/storage_layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "storage/persistent_data_fixture.h"
#include "storage/replay_file.h"
#include "storage/storage_errors.h"
#include "support/child_process.h"

namespace velmora {
namespace {

constexpr const char* kUuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kUuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class StorageLayoutTest : public PersistentDataTest {
 protected:
  // Every file under the data folder, by its path inside it, with its bytes.
  std::map<std::string, std::vector<uint8_t>> Tree() const {
    std::map<std::string, std::vector<uint8_t>> tree;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(base_, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) tree[fs::relative(it->path(), base_).string()] = Files::ReadAllBytes(it->path()).value();
    return tree;
  }

  // Reads every entry of the folder, whatever its name or kind, as a
  // progress file, as a reader that knows nothing of this game's extras
  // does; fails the test on the first one that is no progress file.
  int ReadEveryEntryAsAProgressFile(const std::string& folder) {
    int read = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(base_ / folder)) {
      try {
        ReadProgressFile(entry.path());
        ++read;
      } catch (const StorageError& e) {
        ADD_FAILURE() << entry.path() << " in " << folder << " is no progress file: " << e.what();
      }
    }
    return read;
  }

  void PutReplay(const std::string& relative, const PaintingRecord& record) {
    ASSERT_TRUE(Files::CreateDirectory((base_ / relative).parent_path()));
    ASSERT_TRUE(Files::WriteAllBytesAtomic(base_ / relative, ReplayFile::Encode(record, 2, 2)).empty());
  }

  void PutStaleTemporaryFile(const std::string& relative) {
    ASSERT_TRUE(Files::CreateDirectory((base_ / relative).parent_path()));
    ASSERT_TRUE(Files::WriteAllTextAtomic(base_ / relative, "half a record").empty());
    fs::last_write_time(base_ / relative, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
};

const PaintingRecord kFirstReplay({{0, 0, 0, 3}, {1, 0, 0, 5}});
const PaintingRecord kSecondReplay({{1, 1, 0, 9}});

TEST_F(StorageLayoutTest, AStartMovesAnEarlierLayoutsReplaysAndDamagedFilesOutAndLosesNothing) {
  // The data folder as the earlier builds left it.
  Put("Saved", "cat7.jpg", testing::SampleRecord(2, 2, 4));
  PutReplay("Saved/cat7.jpg.replay", kFirstReplay);
  PutBytes("Saved", std::string("dog2.jpg.damaged-") + kUuidA, std::vector<uint8_t>{'x', 'y'});
  PutStaleTemporaryFile(std::string("Saved/.cat7.jpg.") + kUuidB + ".tmp");
  Put("Imported", std::string(kUuidA) + ".jpg", testing::SampleRecord(2, 2, 5));
  PutReplay(std::string("Imported/") + kUuidA + ".jpg.replay", kSecondReplay);
  Put("Completed", std::string(kUuidB) + ".jpg", testing::SampleRecord(2, 2, 3));
  PutReplay(std::string("Completed/") + kUuidB + ".jpg.replay", kFirstReplay);
  std::map<std::string, std::vector<uint8_t>> before = Tree();
  before.erase(std::string("Saved/.cat7.jpg.") + kUuidB + ".tmp");

  PersistentData& storage = Start();

  // Every byte is still there, each file under its new name.
  const std::map<std::string, std::vector<uint8_t>> after = Tree();
  const std::map<std::string, std::string> moved = {
      {"Saved/cat7.jpg.replay", "Replays/Saved/cat7.jpg.replay"},
      {std::string("Saved/dog2.jpg.damaged-") + kUuidA, std::string("Damaged/Saved/dog2.jpg.damaged-") + kUuidA},
      {std::string("Imported/") + kUuidA + ".jpg.replay", std::string("Replays/Imported/") + kUuidA + ".jpg.replay"},
      {std::string("Completed/") + kUuidB + ".jpg.replay", std::string("Replays/Completed/") + kUuidB + ".jpg.replay"},
  };
  ASSERT_EQ(after.size(), before.size()) << "the stale temporary file alone is gone";
  for (const auto& [path, bytes] : before) {
    const std::string now = moved.contains(path) ? moved.at(path) : path;
    ASSERT_TRUE(after.contains(now)) << path << " should be at " << now;
    EXPECT_EQ(after.at(now), bytes) << now;
  }
  EXPECT_EQ(ReplayFile::Read(ReplayFile::PathFor(storage.SAVED_PATH + "/cat7.jpg")).record.pixels(),
            kFirstReplay.pixels())
      << "the game finds the moved replay of its progress file";
  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Saved"), 1);
  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Imported"), 1);
  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Completed"), 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Information, "Moved 3 replays"));

  Start();
  EXPECT_EQ(Tree(), after) << "a later start finds nothing to move";
}

TEST_F(StorageLayoutTest, AMoveCutShortIsFinishedByTheNextStartAndATakenPlaceKeepsBothReplays) {
  Put("Saved", "a.jpg", testing::SampleRecord(2, 2, 4));
  Put("Saved", "b.jpg", testing::SampleRecord(2, 2, 4));
  // b's replay was moved before the earlier start ended; a's was not, and an
  // earlier build wrote a's replay beside it again after a start of this one.
  PutReplay("Replays/Saved/b.jpg.replay", kFirstReplay);
  PutReplay("Replays/Saved/a.jpg.replay", kFirstReplay);
  PutReplay("Saved/a.jpg.replay", kSecondReplay);

  PersistentData& storage = Start();

  EXPECT_EQ(Files::ListFiles(base_ / "Saved"), (std::vector<fs::path>{base_ / "Saved/a.jpg", base_ / "Saved/b.jpg"}));
  EXPECT_EQ(ReplayFile::Read(ReplayFile::PathFor(storage.SAVED_PATH + "/a.jpg")).record.pixels(), kFirstReplay.pixels());
  EXPECT_EQ(ReplayFile::Read(ReplayFile::PathFor(storage.SAVED_PATH + "/b.jpg")).record.pixels(), kFirstReplay.pixels());
  const std::vector<fs::path> kept = Files::ListFiles(base_ / "Damaged" / "Saved");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].filename().string().starts_with("a.jpg.replay.damaged-")) << kept[0];
  EXPECT_EQ(ReplayFile::Read(kept[0]).record.pixels(), kSecondReplay.pixels()) << "the other replay is kept";
}

TEST_F(StorageLayoutTest, WhatTheGameWritesLeavesOnlyProgressFilesInTheThreeFolders) {
  PersistentData& storage = Start();
  TextureManager& puzzle = OpenGameScene();
  puzzle.MarkPixelAsFilled({0, 0});
  const std::vector<std::string> saves = {storage.SAVED_PATH + "/cat7.jpg",
                                          storage.IMPORTED_PATH + "/" + kUuidA + ".jpg",
                                          storage.COMPLETED_PATH + "/" + kUuidB + ".jpg",
                                          storage.SAVED_PATH + "/dog2.jpg"};
  for (const std::string& path : saves) {
    storage.textureSavePath = path;
    storage.SaveActiveTexture();
    EXPECT_TRUE(Files::Exists(ReplayFile::PathFor(path))) << "a replay for " << path;
  }
  // A save that dies part-way (here by the file size limit).
  const testing::ChildEnd end = testing::RunInChild([&] { storage.SaveActiveTexture(); },
                                                    testing::ChildLimits::FileSize(64));
  EXPECT_FALSE(end.exited) << "the save was to be cut short";
  // A damaged progress file, and a replay that cannot be used, set aside.
  const fs::path aside = StorageLayout::SetAsideProgressFile(storage.SAVED_PATH + "/dog2.jpg");
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside.parent_path(), base_ / "Damaged" / "Saved");
  EXPECT_TRUE(Files::Exists(aside.string() + ".replay")) << "its replay goes with it";
  EXPECT_FALSE(Files::Exists(ReplayFile::PathFor(storage.SAVED_PATH + "/dog2.jpg")));
  const fs::path replayAside = StorageLayout::SetAsideReplay(ReplayFile::PathFor(storage.SAVED_PATH + "/cat7.jpg"));
  EXPECT_EQ(replayAside.parent_path(), base_ / "Damaged" / "Saved");

  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Saved"), 1);
  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Imported"), 1);
  EXPECT_EQ(ReadEveryEntryAsAProgressFile("Completed"), 1);
  EXPECT_EQ(storage.GetAllSavedTextures().size(), 2u);
}

}  // namespace
}  // namespace velmora
