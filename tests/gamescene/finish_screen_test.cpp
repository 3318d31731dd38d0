/*
 * Drives the whole game scene, headless and with a fake gallery and share sheet, from filling
 * pixels to the finish screen and on to saving, sharing and leaving. Boot hands over the picture
 * through PersistentData and then looks up the scene's managers, so it comes before any helper
 * that uses them. Pixels are filled through the model and buttons are raised by name; the results
 * are read from the preview, the message shown, the fakes' requests and the files in a temporary
 * data folder. Saving, sharing and failures share one message helper, so tests that expect a
 * second message clear the first where it could be mistaken for the new one.
 */
#include <gtest/gtest.h>

#include "frame/fading_notice.h"

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/scenes.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "gamescene/finish_screen.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/shared_file_names.h"
#include "painting/game_manager.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"
#include "platform/device/gallery_fake.h"
#include "platform/device/share_sheet_fake.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "puzzle/color_reduction.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Colours of 1/8 steps (the reduction keeps them).
const Color kA(0.25f, 0.5f, 0.75f, 1.0f);
const Color kB(0.875f, 0.375f, 0.25f, 1.0f);

// A 4 x 2 picture, top row A A B black over the bottom row B A A B.
RasterPtr MakePicture() {
  // The first index is y and row 0 is the bottom one, so rows[1][3], the black pixel, is (3, 1) at
  // the top right.
  const Color rows[2][4] = {{kB, kA, kA, kB}, {kA, kA, kB, Color::Black()}};
  RasterPtr picture = Raster::Create(4, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) picture->SetPixel(x, y, rows[y][x]);
  return picture;
}
// Must match the size made in MakePicture: FillAll and the saved flags are laid out by these two,
// as [x][y].
constexpr int kW = 4;
constexpr int kH = 2;

// Passes a colour through a one-pixel raster, so that an expected value carries the same rounding
// as the pixel it is compared with. In RGBA32, 0.25 would be 63.75 of 255, which a byte cannot
// hold exactly.
Color Stored(PixelFormat format, const Color& color) {
  Raster one(1, 1, format);
  one.SetPixel(0, 0, color);
  return one.GetPixel(0, 0);
}

// The whole game scene as the app builds it, handed its picture by storage
// as the menu does, with a fake gallery and share sheet.
class FinishScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override comes first, so that everything the scene later reads or writes lands in the
    // temporary folder. The fakes are provided before Boot builds the scene that uses them.
    DataFolder::Override(data.path());
    engine.services().Provide<Gallery>(gallery);
    engine.services().Provide<ShareSheet>(sheet);
    savePath = (data.path() / "Saved" / "picture.jpg").string();
  }
  void TearDown() override {
    // The backend was made from the engine and goes before the folder override is lifted.
    backend.reset();
    DataFolder::ClearOverride();
  }

  // `completed`: the saved flags of a continued picture.
  void Boot(std::optional<FillMatrix> completed = std::nullopt) {
    // Registers, boots and settles the scene. A test that wants another savePath or other fake
    // settings changes them before this call, since the builder hands over the path when it runs.
    SetUpGameEngine(engine);
    const RasterPtr picture = MakePicture();
    engine.RegisterScene(kGameScene, [=, this](Scene& scene) {
      // Storage gets its picture, path and flags before GameScene::Build, as the scene starts from
      // them. Without flags the picture counts as new; with them, even all false, it counts as
      // continued.
      PersistentData* storage = scene.CreateRoot("PersistentData")->AddComponent<PersistentData>();
      storage->AssignMainTexture(picture, savePath);
      storage->imageData = std::make_shared<ImageData>();
      storage->imageData->completedData = completed;
      storage->inProgress = completed.has_value();
      GameScene::Build(scene, nullptr);
    });
    backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    ASSERT_TRUE(engine.Boot(kGameScene));
    // Lets the start steps run before the instances are looked up. A continued picture with every
    // pixel flagged has its finish screen open by the end of these frames.
    Frames(3);
    model = TextureManager::Instance();
    manager = GameSceneManager::Instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->finishScreen, nullptr);
    screen = manager->finishScreen->GetComponent<FinishScreen>();
    ASSERT_NE(screen, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Marks all eight pixels without stepping a frame. The fill that completes the picture finishes
  // the game within the call, so tests check Finished and FinishShown straight afterwards.
  void FillAll() {
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) model->MarkPixelAsFilled({x, y});
  }
  bool FinishShown() const { return manager->finishScreen->activeInHierarchy(); }
  bool Finished() const { return GameManager::Instance()->isGameFinished; }
  // What the finish screen shows once its time-lapse has played: the preview.
  RasterPtr Preview() const {
    // Ends the time-lapse first, as finishImage would otherwise not yet show the preview. Calling
    // this again is harmless to a test: with no resize in between it yields the same raster.
    screen->SkipReplay();
    return screen->finishImage->texture();
  }
  std::string Message() const {
    // A notice that is showing wins over the info box, so an old notice would hide a newer box
    // message. With neither on screen the result is empty, which tests use to prove that nothing
    // was said.
    if (const FadingNotice* notice = FadingNotice::Instance(); notice && notice->shown()) return notice->text();
    InfoBox* box = InfoBox::Instance();
    if (!box || !box->gameObject().activeInHierarchy()) return "";
    std::string text = box->infoText->text();
    std::replace(text.begin(), text.end(), '\n', ' ');  // the box breaks long messages into lines
    return text;
  }
  void Press(const std::string& name) {
    // Raises the click directly, with no pointer input and no frame. What the handler does at once
    // can be checked at once, but a scene change still needs frames after this.
    GameObject* object = engine.activeScene().Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Button>()->onClick.Raise();
  }
  std::vector<std::string> CompletedFiles() {
    std::vector<std::string> names;
    for (const auto& file : ListProgressFiles(PersistentData::Instance()->COMPLETED_PATH))
      names.push_back(file.string());
    return names;
  }

  // Declared first and so destroyed last: the folder outlives the engine and the backend. The
  // backend in turn is declared after the engine it was made from.
  testing::TempDir data;
  std::string savePath;
  std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
  std::shared_ptr<FakeShareSheet> sheet = std::make_shared<FakeShareSheet>();
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  // Set by Boot and not owned here. They point into the game scene, so tests leave them alone once
  // the menu has been loaded.
  TextureManager* model = nullptr;
  GameSceneManager* manager = nullptr;
  FinishScreen* screen = nullptr;
};

TEST_F(FinishScreenTest, ANewPictureStartsUnfilledWithTheFirstColourSelected) {
  Boot();
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y) EXPECT_FALSE(model->fillMatrix[x][y]) << x << "," << y;
  EXPECT_EQ(model->activeColorIndex, 0);
  EXPECT_FALSE(FinishShown());
  EXPECT_FALSE(Finished());
  // Opening a new picture writes no file; the first save does.
  EXPECT_FALSE(Files::Exists(savePath));
}

TEST_F(FinishScreenTest, AContinuedPictureWithEveryPixelFlaggedOpensTheFinishScreenAtStart) {
  Boot(FillMatrix(kW, std::vector<bool>(kH, true)));
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(FinishShown());
  EXPECT_TRUE(Files::Exists(savePath)) << "opening the finish screen saves the progress";
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(ApproximatelyEqual(Preview()->GetPixel(0, 0), Stored(PixelFormat::RGBA32, kB)));
}

TEST_F(FinishScreenTest, AContinuedPictureWithSomePixelsFlaggedStaysInThePicture) {
  FillMatrix flags(kW, std::vector<bool>(kH, false));
  flags[1][0] = true;
  Boot(flags);
  EXPECT_TRUE(model->fillMatrix[1][0]);
  EXPECT_FALSE(FinishShown());
  EXPECT_FALSE(Finished());
}

TEST_F(FinishScreenTest, FinishingTheLastColourShowsTheColouredPreviewAndClosingGoesToTheMenu) {
  Boot();
  FillAll();
  ASSERT_TRUE(Finished());
  ASSERT_TRUE(FinishShown());
  const RasterPtr preview = Preview();
  ASSERT_NE(preview, nullptr);
  // Still the picture's own 4 x 2 size. The enlargement to 256 x 256 shows up only after Save or
  // Share.
  ASSERT_EQ(preview->width(), kW);
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y)
      EXPECT_TRUE(ApproximatelyEqual(preview->GetPixel(x, y),
                                     Stored(PixelFormat::RGBA32, MakePicture()->GetPixel(x, y))))
          << x << "," << y;
  const ImportedTextureData saved = ReadProgressFile(savePath);
  EXPECT_TRUE(saved.completedData[0][0]) << "the finished state is saved under the picture's own path";
  EXPECT_TRUE(CompletedFiles().empty());

  Press("CloseButton");
  Frames(3);
  EXPECT_EQ(engine.activeScene().name(), kMenuScene);
}

TEST_F(FinishScreenTest, FinishNowShowsGreysAndLaterSavesGoToANewCompletedFile) {
  Boot();
  model->MarkPixelAsFilled({1, 0});
  PersistentData::Instance()->SaveActiveTexture();  // an earlier save under the picture's own path
  // These bytes hold only pixel (1, 0). The fill of (0, 1) that follows is never saved here, so
  // any later write to this path would change the file and be caught.
  const std::vector<uint8_t> formerFile = Files::ReadAllBytes(savePath).value();
  model->MarkPixelAsFilled({0, 1});

  Press("FinishNowButton");
  EXPECT_FALSE(FinishShown()) << "finishing now asks first";
  GameObject* question = engine.activeScene().Find("FinishNowPopup");
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->activeInHierarchy());
  Press("KeepColouringButton");
  EXPECT_FALSE(question->activeInHierarchy());
  EXPECT_FALSE(FinishShown());
  EXPECT_TRUE(CompletedFiles().empty());
  Press("FinishNowButton");
  Press("FinishButton");
  ASSERT_TRUE(FinishShown());
  // Six of the eight pixels are still unfilled: the finish screen is open, yet the game does not
  // count as finished.
  EXPECT_FALSE(Finished());
  // Finishing now has moved the save path to a fresh name in the Completed folder. The pattern
  // asks for a version 4 UUID: a 4 opens the third group and 8, 9, a or b the fourth.
  const std::string completed = PersistentData::Instance()->textureSavePath;
  EXPECT_TRUE(std::regex_match(completed, std::regex(".*/Completed/[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                     "[0-9a-f]{12}\\.jpg")))
      << completed;
  ASSERT_EQ(CompletedFiles(), std::vector<std::string>{completed});
  EXPECT_EQ(Files::ReadAllBytes(savePath), formerFile) << "the former file is left as it was";

  // Filled pixels in colour, unfilled ones their own grey at half opacity.
  const RasterPtr preview = Preview();
  EXPECT_TRUE(ApproximatelyEqual(preview->GetPixel(0, 1), Stored(PixelFormat::RGBA32, kA)));
  // (0, 0) is colour B and was not filled, so it is expected as its grey at alpha 0.5; (0, 1),
  // filled after the first save, keeps colour A.
  const float greyB = ColorReduction::GreyLevel(kB);
  EXPECT_TRUE(ApproximatelyEqual(preview->GetPixel(0, 0), Stored(PixelFormat::RGBA32, Color(greyB, greyB, greyB, 0.5f))));
  // The black pixel was not filled either, but is expected as plain black rather than as a
  // half-opaque grey.
  EXPECT_TRUE(ApproximatelyEqual(preview->GetPixel(3, 1), Color::Black()));

  // The close control leaves like Done: the picture is saved in its
  // completed file, the former file is left as it was.
  Press("CloseButton");
  Frames(3);
  EXPECT_EQ(engine.activeScene().name(), kMenuScene);
  EXPECT_EQ(Files::ReadAllBytes(savePath), formerFile);
  // The fill made after the first save is found only in the completed file, and leaving has not
  // added a second one.
  EXPECT_TRUE(ReadProgressFile(completed).completedData[0][1]);
  EXPECT_EQ(CompletedFiles(), std::vector<std::string>{completed});
}

TEST_F(FinishScreenTest, SavingTwiceAsksTheGalleryAgainAndTheSecondResizeChangesNothing) {
  Boot();
  FillAll();
  Press("SaveButton");
  ASSERT_EQ(gallery->requests.size(), 1u);
  EXPECT_EQ(gallery->requests[0].album, "Velmora");
  EXPECT_EQ(gallery->requests[0].fileName, "image.png");
  EXPECT_EQ(Message(), InfoMessages::kSavedToAlbum);
  const RasterPtr shown = Preview();
  ASSERT_EQ(shown->width(), 256);
  ASSERT_EQ(shown->height(), 256);
  EXPECT_EQ(shown->filterMode(), FilterMode::Point);
  // A copy, not a view: the raster could be changed in place by the second save, and comparing the
  // pointers alone would not show that.
  const std::vector<uint8_t> pixels(shown->RawBytes().begin(), shown->RawBytes().end());
  const RasterPtr decoded = ImageCodec::Decode(gallery->requests[0].png, 0, nullptr);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->width(), 256);
  EXPECT_TRUE(ApproximatelyEqual(decoded->GetPixel(0, 0), shown->GetPixel(0, 0)));

  InfoBox::Instance()->HidePopup();
  Press("SaveButton");
  ASSERT_EQ(gallery->requests.size(), 2u);
  EXPECT_EQ(gallery->requests[1].album, "Velmora");
  EXPECT_EQ(gallery->requests[1].fileName, "image.png");
  EXPECT_EQ(gallery->requests[1].png, gallery->requests[0].png);
  // The same raster object with the same bytes: a picture already at 256 x 256 is neither replaced
  // nor scaled again.
  EXPECT_EQ(Preview(), shown);
  EXPECT_EQ(std::vector<uint8_t>(shown->RawBytes().begin(), shown->RawBytes().end()), pixels);
  EXPECT_EQ(Message(), InfoMessages::kSavedToAlbum);
}

TEST_F(FinishScreenTest, WhatTheGalleryReportsIsWhatThePlayerHears) {
  struct Case {
    FakeGallery::Outcome outcome;
    std::string message;
    bool errorLogged;
  };
  const Case cases[] = {
      {FakeGallery::Outcome::Saved, InfoMessages::kSavedToAlbum, false},
      {FakeGallery::Outcome::Failed, InfoMessages::kSaveToAlbumFailed, true},
      {FakeGallery::Outcome::Silent, "", false},
  };
  Boot();
  FillAll();
  const std::vector<uint8_t> progress = Files::ReadAllBytes(savePath).value();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Both message places are cleared each time, or the failure told in the second case would
    // still be read in the Silent case, which expects no message.
    InfoBox::Instance()->HidePopup();
    FadingNotice::Instance()->Hide();
    gallery->outcome = c.outcome;
    // Made anew for each case, so an error logged by an earlier outcome does not count for this
    // one.
    LogCapture log;
    Press("SaveButton");
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(log.Contains(LogLevel::Error, "could not save"), c.errorLogged);
    EXPECT_TRUE(FinishShown()) << "the finish screen stays as it was";
  }
  EXPECT_EQ(Files::ReadAllBytes(savePath), progress) << "saving to the gallery leaves the progress alone";
}

TEST_F(FinishScreenTest, SavingWithoutAPictureTellsThePlayerInsteadOfCrashing) {
  Boot();
  FillAll();
  // Releases the raster that finishImage shows, without taking it out of finishImage. Save and
  // Share then have to notice the lack of a picture themselves and make no request.
  Preview()->Release();
  LogCapture log;
  Press("SaveButton");
  EXPECT_TRUE(gallery->requests.empty());
  EXPECT_EQ(Message(), InfoMessages::kSaveToAlbumFailed);
  InfoBox::Instance()->HidePopup();
  Press("ShareButton");
  EXPECT_TRUE(sheet->requests.empty());
  EXPECT_EQ(Message(), InfoMessages::kShareFailed);
}

// The browser has no album: Save and Save replay download the files under
// the picture's name, and the player reads "Downloaded", never an album.
TEST_F(FinishScreenTest, WithoutAnAlbumThePictureAndTheReplayAreDownloadedUnderThePicturesName) {
  // Both fakes are switched to browser behaviour before the scene is built. The names below come
  // from savePath: "picture.jpg" gives "velmora-picture".
  gallery->keepsAlbums = false;
  sheet->downloads = true;
  Boot();
  FillAll();
  Press("SaveButton");
  ASSERT_EQ(gallery->requests.size(), 1u);
  EXPECT_EQ(gallery->requests[0].fileName, "velmora-picture.png");
  EXPECT_EQ(Message(), InfoMessages::kDownloaded);
  FadingNotice::Instance()->Hide();
  Press("SaveReplayButton");
  ASSERT_EQ(gallery->requests.size(), 2u);
  EXPECT_EQ(gallery->requests[1].fileName, "velmora-picture-replay.gif");
  // The request's png field holds whatever bytes were handed over; for the replay these are a GIF,
  // as its first three letters show.
  EXPECT_EQ(std::string(gallery->requests[1].png.begin(), gallery->requests[1].png.begin() + 3), "GIF");
  EXPECT_EQ(Message(), InfoMessages::kReplayDownloaded);
  FadingNotice::Instance()->Hide();
  Press("ShareButton");
  ASSERT_EQ(sheet->requests.size(), 1u);
  EXPECT_EQ(Message(), InfoMessages::kDownloaded) << "a share handed over as downloads says so";
}

TEST(SharedFileNamesTest, NameTheFilesAfterTheProgressFile) {
  struct Case {
    std::string progress, picture, replay;
  };
  // Only the file's stem counts: folders and the extension are dropped, so the space in "a b"
  // never reaches the name. A quote in the stem turns into a hyphen (c"d gives c-d), and an empty
  // path falls back to "picture".
  for (const Case& c : std::vector<Case>{
           {"/data/Saved/sample-cottage.jpg", "velmora-sample-cottage.png", "velmora-sample-cottage-replay.gif"},
           {"/data/Imported/0f8e2c1a-1b2c-4d3e-8f90-123456789abc.jpg",
            "velmora-0f8e2c1a-1b2c-4d3e-8f90-123456789abc.png",
            "velmora-0f8e2c1a-1b2c-4d3e-8f90-123456789abc-replay.gif"},
           {"/data/Saved/a b/c\"d.jpg", "velmora-c-d.png", "velmora-c-d-replay.gif"},
           {"", "velmora-picture.png", "velmora-picture-replay.gif"},
       }) {
    EXPECT_EQ(SharedFileNames::Picture(c.progress), c.picture) << c.progress;
    EXPECT_EQ(SharedFileNames::Replay(c.progress), c.replay) << c.progress;
  }
}

TEST_F(FinishScreenTest, TheShareRequestCarriesTheResizedPictureAsAPngAndTheReplayAsAGif) {
  Boot();
  FillAll();
  Press("ShareButton");
  ASSERT_EQ(sheet->requests.size(), 1u);
  const ShareRequest& request = sheet->requests[0];
  const std::string sharePath = PersistentData::Instance()->SHARE_PATH;
  const std::string replayPath = PersistentData::Instance()->SHARE_REPLAY_PATH;
  // The order is part of the check: the picture comes first, then the replay, each with its path
  // on disk, its type and the name the receiver sees.
  EXPECT_EQ(request.files(), (std::vector<ShareRequest::File>{{sharePath, "image/png", "velmora-picture.png"},
                                                              {replayPath, "image/gif", "velmora-picture-replay.gif"}}));
  // A missing file becomes an empty vector, which the size check below stops before six bytes are
  // read from it.
  const std::vector<uint8_t> gif = Files::ReadAllBytes(replayPath).value_or(std::vector<uint8_t>{});
  ASSERT_GE(gif.size(), 6u);
  EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
  EXPECT_EQ(request.title(), "Velmora");
  const RasterPtr written = ImageCodec::DecodeFile(sharePath, 0, nullptr);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->width(), 256);
  EXPECT_EQ(written->height(), 256);
  // A share that went through says nothing; only the downloads of a browser or a failure bring a
  // message.
  EXPECT_EQ(Message(), "");

  sheet->available = false;
  Press("ShareButton");
  EXPECT_EQ(Message(), InfoMessages::kShareFailed);
}

TEST_F(FinishScreenTest, AProgressFileThatCannotBeWrittenIsToldAndNothingIsLost) {
  // The save path runs through a plain file, so no folder can be made there.
  const std::string blocker = (data.path() / "blocker").string();
  // The write returns an error text, so empty means it succeeded and the blocker really is a file.
  ASSERT_TRUE(Files::WriteAllBytesAtomic(blocker, std::vector<uint8_t>{1}).empty());
  // Replaces the path from SetUp before Boot hands it to storage.
  savePath = blocker + "/picture.jpg";
  Boot();
  FillAll();
  EXPECT_TRUE(FinishShown()) << "the panel opens all the same";
  EXPECT_EQ(Message(), InfoMessages::kProgressNotSaved);
  // Clears the message from opening the panel, so the one expected below must come from the
  // attempt to leave.
  InfoBox::Instance()->HidePopup();

  // Capturing starts only now, after the first failed save, so the logged error belongs to the
  // press that follows.
  LogCapture log;
  Press("ConfirmButton");
  Frames(3);
  EXPECT_EQ(engine.activeScene().name(), kGameScene) << "the player stays with the unsaved picture";
  EXPECT_EQ(Message(), InfoMessages::kProgressNotSaved);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be saved"));
  // The fills are still in memory after the failed save, so the player can try again.
  EXPECT_TRUE(model->fillMatrix[0][0]);
}

}  // namespace
}  // namespace velmora
