/*
 * Checks the storage component through a running app: progress records in three folders, the list
 * of unlocked ids, the tool counts and the shared picture. Tests mostly act through the component
 * and then read the files, or call Start again to see what a restart finds. Files that matter at
 * start-up are placed before Start. Tests of failing reads and writes run in a child process, so
 * that dropped rights or a file size limit do not reach the rest of the suite.
 */
#include "storage/persistent_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

#include "frame/singleton_execution_manager.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data_fixture.h"
#include "storage/record_stream_builder.h"
#include "storage/storage_errors.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

TEST_F(PersistentDataTest, BuildsItsPathsFromTheDataFolder) {
  // Replaces the override from SetUp and comes before Start, which is when the paths are built.
  DataFolder::Override(base_.string() + "/");  // a trailing separator is not doubled
  PersistentData& storage = Start();
  const std::string base = base_.string();
  EXPECT_EQ(storage.UNLOCK_DATA_PATH, base + "/unlocked.json");
  EXPECT_EQ(storage.IMPORTED_PATH, base + "/Imported");
  EXPECT_EQ(storage.SAVED_PATH, base + "/Saved");
  EXPECT_EQ(storage.COMPLETED_PATH, base + "/Completed");
  EXPECT_EQ(storage.SHARE_PATH, base + "/tmp.png");
  EXPECT_FALSE(Files::Exists(base_)) << "starting creates nothing";
}

TEST_F(PersistentDataTest, ListingsCreateTheFoldersOnceAndStartEmpty) {
  PersistentData& storage = Start();
  EXPECT_TRUE(storage.GetCompletedTextures().empty());
  for (const char* folder : {"Saved", "Imported", "Completed"}) EXPECT_TRUE(Files::IsDirectory(base_ / folder));
  EXPECT_TRUE(Files::ListFiles(base_ / "Saved").empty());

  // The inode number identifies the folder itself. If the listing removed and recreated it, the
  // path would be the same but the number would normally differ.
  struct stat before {};
  ASSERT_EQ(::stat((base_ / "Saved").c_str(), &before), 0);
  Put("Saved", "cat7.jpg", testing::SampleRecord(2, 2, 4));
  const auto listed = storage.GetAllSavedTextures();
  struct stat after {};
  ASSERT_EQ(::stat((base_ / "Saved").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "the existing folder is kept, not made again";
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, storage.SAVED_PATH + "/cat7.jpg");
}

// The names run against the expected order: sorted by file name alone, a.jpg would come before
// z.jpg. The completed picture must not appear, which leaves two of the three.
TEST_F(PersistentDataTest, AllSavedListsSavedBeforeImported) {
  PersistentData& storage = Start();
  Put("Imported", "a.jpg", testing::SampleRecord(3, 7, 5));
  Put("Saved", "z.jpg", testing::SampleRecord(5, 3, 3));
  Put("Completed", "done.jpg", testing::SampleRecord(1, 1, 4));
  const auto all = storage.GetAllSavedTextures();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].path, storage.SAVED_PATH + "/z.jpg");
  EXPECT_EQ(all[1].path, storage.IMPORTED_PATH + "/a.jpg");
  EXPECT_EQ(all[0].tex->format(), PixelFormat::RGB24);
  EXPECT_EQ(all[1].tex->width(), 3);
  EXPECT_EQ(all[1].completedData, testing::SampleRecord(3, 7, 5).completedData);
  ASSERT_EQ(storage.GetImportedTextures().size(), 1u);
  ASSERT_EQ(storage.GetCompletedTextures().size(), 1u);
  EXPECT_EQ(storage.GetCompletedTextures()[0].path, storage.COMPLETED_PATH + "/done.jpg");
}

// Three kinds of bad file: plain text, a well-formed record stream of another class, and a record
// whose picture data is too short. A listing logs and skips them, while reading one by its path
// throws.
TEST_F(PersistentDataTest, ADamagedOrForeignFileIsLoggedAndSkipped) {
  PersistentData& storage = Start();
  Put("Completed", "good.jpg", testing::SampleRecord(2, 3, 4));
  const std::string notes = "shopping list";
  PutBytes("Completed", "notes.txt", std::span(reinterpret_cast<const uint8_t*>(notes.data()), notes.size()));
  testing::RecordLayout foreign;
  foreign.className = "PersistentData+Settings";
  PutBytes("Completed", "other.jpg", testing::BuildRecordStream(testing::SampleRecord(1, 1, 4), foreign));
  TexutreSaveData shortData = testing::SampleRecord(4, 4, 4);
  // A 4 by 4 picture with 3 bytes of data: the record can be written, but no picture can be built
  // from it.
  shortData.data.resize(3);
  Put("Completed", "short.jpg", shortData);

  const auto completed = storage.GetCompletedTextures();
  ASSERT_EQ(completed.size(), 1u) << "one bad file must not hide the others";
  EXPECT_EQ(completed[0].path, storage.COMPLETED_PATH + "/good.jpg");
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Failed to serialize. Reason: "));
  for (const char* name : {"notes.txt", "other.jpg", "short.jpg"})
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, std::string("Skipped the progress file \"") + storage.COMPLETED_PATH +
                                                     "/" + name))
        << name;
  EXPECT_THROW(storage.GetTextureFromFile(storage.COMPLETED_PATH + "/notes.txt"), SerializationError)
      << "reading that one file still raises";
}

// The puzzle is highlighted when the save begins, yet the stored preview must show the plain
// state. The preview built after the save equals the stored one and differs from the highlighted
// one, so the highlight is gone from the puzzle as well.
TEST_F(PersistentDataTest, SaveActiveTextureWritesThePictureTheFlagsAndAPreviewWithoutHighlight) {
  PersistentData& storage = Start();
  TextureManager& puzzle = OpenGameScene();
  puzzle.MarkPixelAsFilled({0, 0});
  puzzle.MarkPixelAsFilled({2, 1});
  puzzle.HighlightColor(0);
  // Must be taken before the save, since afterwards the highlighted state can no longer be
  // captured.
  const RasterPtr highlighted = puzzle.ConstructPreviewTexture();
  storage.textureSavePath = storage.SAVED_PATH + "/cat7.jpg";
  storage.SaveActiveTexture();

  const TexutreSaveData saved = ReadProgressRecord(storage.textureSavePath);
  EXPECT_EQ(saved.width, 4);
  EXPECT_EQ(saved.height, 3);
  EXPECT_EQ(saved.textureFormat, static_cast<int32_t>(PixelFormat::RGBA32));
  EXPECT_EQ(saved.data, Bytes(*puzzle.texture));
  EXPECT_EQ(saved.completedData, puzzle.fillMatrix);
  EXPECT_EQ(saved.previewData, Bytes(*puzzle.ConstructPreviewTexture())) << "the plain painted state";
  EXPECT_NE(saved.previewData, Bytes(*highlighted));
  for (const char* folder : {"Saved", "Imported", "Completed"}) EXPECT_TRUE(Files::IsDirectory(base_ / folder));
}

// The two causes are kept apart. First there is a path but no puzzle, then a puzzle but no path,
// so each exception has one possible reason.
TEST_F(PersistentDataTest, SaveActiveTextureRaisesWithoutAPathOrAPuzzle) {
  PersistentData& storage = Start();
  storage.textureSavePath = storage.SAVED_PATH + "/x.jpg";
  EXPECT_THROW(storage.SaveActiveTexture(), StorageError) << "no puzzle in this scene";
  OpenGameScene();
  storage.textureSavePath.clear();
  EXPECT_THROW(storage.SaveActiveTexture(), FileWriteError);
}

// Covers the whole way back: save, read the file, hand the picture and its flags to the storage,
// then open the game scene again, where the puzzle takes them over.
TEST_F(PersistentDataTest, AContinuedPictureGetsItsFlagsBackInTheGameScene) {
  PersistentData& storage = Start();
  {
    // The inner block ends this reference before the scene is loaded again, because the second
    // load brings a new puzzle.
    TextureManager& puzzle = OpenGameScene();
    puzzle.MarkPixelAsFilled({0, 0});
    puzzle.MarkPixelAsFilled({3, 2});
    storage.textureSavePath = storage.SAVED_PATH + "/cat7.jpg";
    storage.SaveActiveTexture();
  }
  const ImportedTextureData read = storage.GetTextureFromFile(storage.SAVED_PATH + "/cat7.jpg");
  auto record = std::make_shared<ImageData>();
  record->completedData = read.completedData;
  storage.imageData = record;
  // This flag makes the puzzle take the completed flags from imageData; with false they are
  // ignored, as the next test shows.
  storage.inProgress = true;
  storage.AssignMainTexture(read.tex, read.path);

  TextureManager& resumed = OpenGameScene();
  // Compares pointers: the puzzle uses the very raster handed over, not a copy with equal pixels.
  EXPECT_EQ(resumed.texture, read.tex) << "the picture comes from storage";
  EXPECT_EQ(resumed.fillMatrix, read.completedData);
  // The matrices are indexed by x and then y, so [3][2] is the last cell of the 4 by 3 picture.
  // Checking the two marks also rules out that both matrices are equal merely because they are
  // empty.
  EXPECT_TRUE(resumed.fillMatrix[0][0] && resumed.fillMatrix[3][2]);
  EXPECT_EQ(storage.textureSavePath, storage.SAVED_PATH + "/cat7.jpg");
}

// Without an assigned picture, the one set by the scene remains.
TEST_F(PersistentDataTest, ANewPictureStartsUnfilledAndWithoutOneTheScenePictureStays) {
  PersistentData& storage = Start();
  EXPECT_EQ(OpenGameScene().texture, scenePicture_);

  auto record = std::make_shared<ImageData>();
  // All twelve flags are set on purpose. Since inProgress is false, a puzzle that took them over
  // anyway would show up as filled instead of the expected empty matrix.
  record->completedData = CompletedData(4, std::vector<bool>(3, true));
  storage.imageData = record;
  storage.inProgress = false;
  const RasterPtr handed = testing::MakeSmallPicture();
  storage.AssignMainTexture(handed, storage.SAVED_PATH + "/cat7.jpg");
  TextureManager& fresh = OpenGameScene();
  EXPECT_EQ(fresh.texture, handed);
  EXPECT_EQ(fresh.fillMatrix, FillMatrix(4, std::vector<bool>(3, false)));
}

// The picture and its preview have different formats: the record keeps the picture as RGB24, but
// its preview is read back as RGBA32.
TEST_F(PersistentDataTest, ARgbRecordStillYieldsTheRgbaPreview) {
  // Replaced before the game scene opens, because the scene takes this pointer when it is built.
  scenePicture_ = Raster::Create(4, 3, PixelFormat::RGB24);
  scenePicture_->CopyFrom(*testing::MakeSmallPicture());
  PersistentData& storage = Start();
  TextureManager& puzzle = OpenGameScene();
  puzzle.MarkPixelAsFilled({1, 0});
  storage.textureSavePath = storage.IMPORTED_PATH + "/" + Random::Uuid4() + ".jpg";
  storage.SaveActiveTexture();

  const ImportedTextureData read = storage.GetTextureFromFile(storage.textureSavePath);
  EXPECT_EQ(read.tex->format(), PixelFormat::RGB24);
  EXPECT_EQ(Bytes(*read.tex), Bytes(*scenePicture_));
  EXPECT_EQ(read.previewTex->format(), PixelFormat::RGBA32);
  EXPECT_EQ(Bytes(*read.previewTex), Bytes(*puzzle.ConstructPreviewTexture()));
}

TEST_F(PersistentDataTest, GreyPreviewAveragesTheChannelsAndKeepsAlpha) {
  PersistentData& storage = Start();
  const RasterPtr picture = RandomPicture(7, 5, PixelFormat::RGBA32);
  const RasterPtr grey = storage.ConstructPreviewTex(*picture);
  ASSERT_EQ(grey->width(), 7);
  ASSERT_EQ(grey->height(), 5);
  EXPECT_EQ(grey->format(), PixelFormat::ARGB32);
  EXPECT_EQ(grey->filterMode(), FilterMode::Point);
  // One apply for the whole picture, not one for each pixel.
  EXPECT_EQ(grey->applyCount(), 1);
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 5; ++y) {
      const Color c = picture->GetPixel(x, y);
      const float g = (c.r + c.g + c.b) / 3.0f;
      // The expected grey passes through a one-pixel raster of the same format, so both sides are
      // rounded alike. Channel bytes 10, 20 and 40 average 23.33, which no byte can hold, so
      // comparing with the unrounded value would fail.
      Raster expected(1, 1, PixelFormat::ARGB32);
      expected.SetPixel(0, 0, Color(g, g, g, c.a));
      EXPECT_EQ(grey->GetPixel(x, y), expected.GetPixel(0, 0)) << x << "," << y;
    }
  }
}

// SaveTextureForShare resizes the picture it is given, so the caller's raster is 256 by 256
// afterwards. The comparison with the decoded PNG therefore uses the resized pixels, not the
// original 10 by 6.
TEST_F(PersistentDataTest, ShareImageIs256By256AndHoldsTheSamePixels) {
  PersistentData& storage = Start();
  const RasterPtr picture = RandomPicture(10, 6, PixelFormat::RGBA32);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 6; ++y) picture->SetPixel(x, y, Color(picture->GetPixel(x, y).r, 0.5f, 0.25f, 1.0f));
  storage.SaveTextureForShare(*picture);
  ASSERT_EQ(picture->width(), 256);
  ASSERT_EQ(picture->height(), 256);
  std::string error;
  const RasterPtr png = ImageCodec::DecodeFile(storage.SHARE_PATH, 0, &error);
  ASSERT_NE(png, nullptr) << error;
  ASSERT_EQ(png->width(), 256);
  ASSERT_EQ(png->height(), 256);
  // Samples 52 rows by 86 columns, 4472 pixels, instead of comparing 65536.
  for (int y = 0; y < 256; y += 5)
    for (int x = 0; x < 256; x += 3) ASSERT_EQ(png->GetPixel(x, y), picture->GetPixel(x, y)) << x << "," << y;
}

// The main texture is a separate raster with the same bytes and format, but with point filtering
// even though the example is bilinear.
TEST_F(PersistentDataTest, AnExamplePictureBecomesACopiedMainTexture) {
  const RasterPtr example = RandomPicture(3, 2, PixelFormat::ARGB32);
  example->SetFilterMode(FilterMode::Bilinear);
  PersistentData& storage = Start([&](PersistentData& s) { s.exampleTex = example; });
  const RasterPtr main = storage.GetMainTexture();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main, example);
  EXPECT_EQ(main->format(), PixelFormat::ARGB32);
  EXPECT_EQ(main->filterMode(), FilterMode::Point);
  EXPECT_EQ(Bytes(*main), Bytes(*example));
  // This start passes no author callback, so exampleTex stays unset.
  EXPECT_EQ(Start().GetMainTexture(), nullptr) << "without an example it stays empty";
}

TEST_F(PersistentDataTest, UnlocksAreWrittenCompactlyAndReadBackInOrder) {
  PersistentData& storage = Start();
  EXPECT_TRUE(storage.unlockedImages.empty());
  EXPECT_FALSE(Files::Exists(storage.UNLOCK_DATA_PATH));
  storage.SaveUnlockedImages("cat7");
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH), R"(["cat7"])");
  // Eight bytes are two brackets, two quotes and four letters. With the second id it is 15: two
  // brackets, two quoted ids of six and one comma. No space or line break fits in.
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH)->size(), 8u);
  storage.SaveUnlockedImages("dog2");
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH), R"(["cat7","dog2"])");
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH)->size(), 15u);

  EXPECT_EQ(Start().unlockedImages, (std::vector<std::string>{"cat7", "dog2"}));
}

// The id goes into the list in memory even when the write fails. Each write stores the whole list,
// so the next unlock that succeeds also brings the earlier id to disk.
TEST_F(PersistentDataTest, AFailedUnlockWriteIsReportedKeptForTheRunAndWrittenAgainAtTheNextUnlock) {
  PersistentData& storage = Start();
  // A folder where the file should be: the write cannot replace it.
  ASSERT_TRUE(Files::CreateDirectory(storage.UNLOCK_DATA_PATH));
  EXPECT_FALSE(storage.SaveUnlockedImages("cat7"));
  EXPECT_EQ(storage.unlockedImages, std::vector<std::string>{"cat7"});
  // Clears the way, so the second write can create the file.
  std::filesystem::remove_all(storage.UNLOCK_DATA_PATH);
  EXPECT_TRUE(storage.SaveUnlockedImages("dog2"));
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH), R"(["cat7","dog2"])");
}

// The broken list is moved aside, not overwritten, and the next unlock starts a new file that
// holds just the new id.
TEST_F(PersistentDataTest, ADamagedUnlockFileIsKeptAsideAndTheListStartsEmpty) {
  ASSERT_TRUE(Files::CreateDirectory(base_));
  ASSERT_TRUE(Files::WriteAllTextAtomic(base_ / "unlocked.json", "[\"cat7\",").empty());
  PersistentData& storage = Start();
  EXPECT_TRUE(storage.unlockedImages.empty());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "is damaged"));
  storage.SaveUnlockedImages("dog2");
  EXPECT_EQ(Files::ReadAllText(storage.UNLOCK_DATA_PATH), R"(["dog2"])");
  int kept = 0;
  // Counts a file if it has the moved-aside name and still holds the original damaged text; the
  // comparison adds 1 or 0.
  for (const auto& file : Files::ListFiles(base_))
    kept += file.filename().string().starts_with("unlocked.json.damaged-") && Files::ReadAllText(file) == "[\"cat7\",";
  EXPECT_EQ(kept, 1);
}

// A file that cannot be read may still hold good ids, so it is treated differently from a damaged
// one: it is neither moved nor written over, and the new unlock lasts for this run alone.
TEST_F(PersistentDataTest, AnUnlockFileThatCannotBeReadStaysInPlaceAndIsNotReplaced) {
  ASSERT_TRUE(Files::CreateDirectory(base_));
  const fs::path file = base_ / "unlocked.json";
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, R"(["cat7","dog2"])").empty());
  // Opens both folders to the child's user. The child can then reach the file and could write
  // beside it, so the mode of the file is what stops the read.
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(base_, fs::perms::all);
  fs::permissions(file, fs::perms::none);
  // The superuser reads files whatever their mode, so the check has to run in a child without
  // those rights.
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        PersistentData& storage = Start();
        EXPECT_TRUE(storage.unlockedImages.empty());
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "The unlock list cannot be read"));
        EXPECT_FALSE(storage.SaveUnlockedImages("fox3")) << "not written over the list it could not read";
        EXPECT_EQ(storage.unlockedImages, std::vector<std::string>{"fox3"}) << "unlocked for this run";
      },
      testing::ChildLimits::Unprivileged());
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(Files::ListFiles(base_), std::vector<fs::path>{file}) << "kept in place, nothing moved aside";
  // The file still has no permission bits, so this read in the parent works just for a user who
  // bypasses them.
  EXPECT_EQ(Files::ReadAllText(file), R"(["cat7","dog2"])");
}

// While the file cannot be read, fox3 is kept in memory. At the next unlock the file reads again,
// so its ids come first, followed by fox3 and owl4, and the merged list is written.
TEST_F(PersistentDataTest, AnUnlockFileThatReadsAgainLaterKeepsItsIdsAndThisRunsUnlocks) {
  ASSERT_TRUE(Files::CreateDirectory(base_));
  const fs::path file = base_ / "unlocked.json";
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, R"(["cat7","dog2"])").empty());
  fs::permissions(dir_.path(), fs::perms::all);
  fs::permissions(base_, fs::perms::all);
  // The unprivileged player's own file, unreadable until they change its mode.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  // The owner may write but not read. The refused save therefore comes from the failed read, not
  // from a missing right to write.
  fs::permissions(file, fs::perms::owner_write);
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        PersistentData& storage = Start();
        EXPECT_FALSE(storage.SaveUnlockedImages("fox3"));
        // Changing the mode needs ownership of the file, which the chown above gave to this user.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(storage.SaveUnlockedImages("owl4"));
        EXPECT_EQ(storage.unlockedImages, (std::vector<std::string>{"cat7", "dog2", "fox3", "owl4"}));
        EXPECT_EQ(Files::ReadAllText(file), R"(["cat7","dog2","fox3","owl4"])");
      },
      testing::ChildLimits::Unprivileged());
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
}

// Values are clamped to 0 to 999 both when read and when set: a stored -5 reads as 0 and 1000 as
// 999. The two longest values are the limits of a 32-bit integer.
TEST_F(PersistentDataTest, HandEditedToolCountsAreKeptWithinZeroTo999) {
  ASSERT_TRUE(Files::CreateDirectory(base_));
  struct Case {
    std::string stored;
    int32_t read;
  };
  for (const Case& c : std::vector<Case>{{"-5", 0}, {"0", 0}, {"7", 7}, {"999", 999}, {"1000", 999},
                                         {"2147483647", 999}, {"-2147483648", 0}}) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(Files::WriteAllTextAtomic(base_ / "settings.json",
                                          "{\"MagicFill\":" + c.stored + ",\"FloodFill\":" + c.stored + "}")
                    .empty());
    // A new start for each case, so a count held from the case before cannot answer for the file.
    PersistentData& storage = Start();
    EXPECT_EQ(storage.GetMagicFillCount(), c.read);
    EXPECT_EQ(storage.GetFloodFillCount(), c.read);
  }
  PersistentData& storage = Start();
  storage.SetMagicFillCount(-3);
  storage.SetFloodFillCount(5000);
  // The setters store the clamped values, -3 as 0 and 5000 as 999. FloodFill comes first although
  // it was set last, so the keys do not follow the order of the calls.
  EXPECT_EQ(Files::ReadAllText(base_ / "settings.json"), R"({"FloodFill":999,"MagicFill":0})");
}

// The save must fail without harming the file already there. The limit is set in a child process,
// so the parent can still write files afterwards.
TEST_F(PersistentDataTest, ASaveBeyondTheFileSizeLimitFailsAsAWriteErrorAndKeepsTheEarlierFile) {
  PersistentData& storage = Start();
  TextureManager& puzzle = OpenGameScene();
  storage.textureSavePath = (base_ / "Saved" / "cat7.jpg").string();
  storage.SaveActiveTexture();
  const std::vector<uint8_t> earlier = Files::ReadAllBytes(storage.textureSavePath).value();
  // Changes the puzzle after the first save, so a save that went through would leave different
  // bytes from the earlier ones.
  puzzle.MarkPixelAsFilled({0, 0});
  const testing::ChildEnd end = testing::RunInChild(
      [&] {
        // Going over the limit raises a signal that ends the process by default. Ignored, it lets
        // the write fail with an ordinary error, which the save turns into a FileWriteError.
        Files::IgnoreFileSizeLimitSignal();
        try {
          storage.SaveActiveTexture();
          ADD_FAILURE() << "the save went through";
        } catch (const FileWriteError& e) {
          EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
        }
      },
      testing::ChildLimits::FileSize(64));
  // When a signal ended the child, status holds its number, as the message says.
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(Files::ReadAllBytes(storage.textureSavePath), earlier);
  for (const char* folder : {"Saved", "Temp"})
    for (const auto& file : Files::ListFiles(base_ / folder))
      EXPECT_FALSE(Files::IsTemporaryWriteFile(file)) << "the partial temporary file is gone: " << file;
}

// One good record stands beside a file moved aside and an old temporary file. The listing returns
// the record, leaves the moved file alone without a warning, and deletes the temporary one.
TEST_F(PersistentDataTest, ListingsLeaveOutFilesMovedAsideAndRemoveStaleTemporaryFiles) {
  PersistentData& storage = Start();
  Put("Saved", "cat7.jpg", testing::SampleRecord(2, 2, 4));
  Put("Saved", "dog2.jpg", testing::SampleRecord(2, 2, 4));
  const fs::path aside = Files::MoveAside(base_ / "Saved" / "dog2.jpg");
  ASSERT_FALSE(aside.empty());
  const fs::path stale = base_ / "Saved" / ".cat7.jpg.0f8fad5b-d9cb-469f-a165-70867728950e.tmp";
  ASSERT_TRUE(Files::WriteAllTextAtomic(stale, "half a record").empty());
  // Dated two hours back, because the temporary file has just been written and would otherwise
  // look new.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2));
  // A capture of its own, so that the check below looks at the messages of this listing.
  LogCapture log;
  const auto listed = storage.GetAllSavedTextures();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, storage.SAVED_PATH + "/cat7.jpg");
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Skipped")) << "a file kept aside is not read again and again";
  EXPECT_FALSE(Files::Exists(stale));
  EXPECT_TRUE(Files::Exists(aside));
}

// Ties the picture size to the file limit: the encoded 256 by 256 record must stay strictly below
// kMaxProgressFileBytes, and reading it back shows that the reader accepts it too.
TEST_F(PersistentDataTest, TheLargestPictureARecordHoldsFitsTheProgressFileLimit) {
  const std::vector<uint8_t> bytes = EncodeTexutreSaveData(testing::SampleRecord(256, 256, 5));
  EXPECT_LT(bytes.size(), kMaxProgressFileBytes);
  Put("Saved", "big.jpg", testing::SampleRecord(256, 256, 5));
  EXPECT_EQ(ReadProgressFile(base_ / "Saved" / "big.jpg").tex->width(), 256);
}

// The default of 5 applies when no count is stored. A stored 0 is a real value and must not turn
// back into 5, not even after a restart.
TEST_F(PersistentDataTest, ToolCountsDefaultToFiveAndKeepZero) {
  PersistentData& storage = Start();
  EXPECT_EQ(storage.GetMagicFillCount(), 5);
  EXPECT_EQ(storage.GetFloodFillCount(), 5);
  storage.SetMagicFillCount(0);
  storage.SetFloodFillCount(3);
  EXPECT_EQ(storage.GetMagicFillCount(), 0);
  EXPECT_EQ(storage.GetFloodFillCount(), 3);
  PersistentData& restarted = Start();
  EXPECT_EQ(restarted.GetMagicFillCount(), 0);
  EXPECT_EQ(restarted.GetFloodFillCount(), 3);
}

}  // namespace
}  // namespace velmora
