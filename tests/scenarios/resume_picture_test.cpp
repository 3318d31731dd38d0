// Leaving a picture and opening it again from the menu: its progress file
// is written on the way out, and the player chooses to continue it or to
// start it over.
#include <gtest/gtest.h>

#include "app/scenes/sample_picture.h"
#include <algorithm>

#include "frame/continue_popup.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "support/child_process.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

// Plays the sample picture through menu, colouring scene and menu again, and checks how the
// progress file left behind decides the next opening. A tap on the tile leads to the game scene,
// to the continue question or to a message, so the tests call EnterGame only where the scene is
// due. They paint one pixel, leave with BackToMenu, and later look up the same coordinates in the
// model of the reopened picture. SavePath ties the two halves together: the tests look for the
// file there, damage it or lock it.
class ResumePictureTest : public AppSessionTest {
 protected:
  // Does not wait for a particular scene, since the tap may also bring up a question or a message;
  // the caller checks which.
  void OpenSampleFromMenu() {
    Tap("Tile:sample-cottage");
    Frames(3);
  }
  void EnterGame() {
    // Bounded, so a scene that never comes fails the assertion below instead of hanging the run.
    for (int i = 0; i < 10 && SceneName() != kGameScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kGameScene);
    Frames(3);  // start sequence, then the first palette button selects its colour
  }
  // The first pixel of the selected colour, in scan order.
  PixelPosition FirstPixelOfSelectedColour() {
    TextureManager* model = TextureManager::Instance();
    // Matrix numbers start at 1 and colour indexes at 0: with index 0 selected, the search is for
    // 1. Columns are the outer loop, so {0, 5} is found before {1, 0}.
    for (int x = 0; x < model->texture->width(); ++x)
      for (int y = 0; y < model->texture->height(); ++y)
        if (model->numberMatrix[x][y] == model->activeColorIndex + 1) return {x, y};
    // An ASSERT needs a void function, so the failure is recorded and a pixel is returned all the
    // same.
    ADD_FAILURE() << "the selected colour has no pixel";
    return {0, 0};
  }
  void BackToMenu() {
    Tap("BackButton");
    for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kMenuScene);
    // The loading overlay can still cover the menu in its first frame, and a tap made then would
    // not reach the tiles.
    Frames(2);
  }
  std::string SavePath() {
    return PersistentData::Instance()->SAVED_PATH + "/" + kSamplePictureId + ".jpg";
  }
  std::string Message() {
    InfoBox* box = InfoBox::Instance();
    // A missing box and a hidden one both give the empty text, which the tests read as "nothing is
    // told".
    if (!box || !box->gameObject().activeInHierarchy()) return "";
    std::string text = box->infoText->text();
    // Line breaks in the label become spaces, so "a\nb" compares equal to a message constant
    // written "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  bool QuestionShown() {
    ContinuePopup* question = ContinuePopup::Instance();
    return question && question->gameObject().activeInHierarchy();
  }
};

TEST_F(ResumePictureTest, ANewPictureOpensAtOnceAndItsProgressIsSavedOnTheWayOut) {
  ReachMenu();
  ASSERT_NE(PersistentData::Instance(), nullptr) << "storage is kept from the start-up scene";
  // Without this check, a file left from before could satisfy the last expectation.
  EXPECT_FALSE(Files::Exists(SavePath()));
  OpenSampleFromMenu();
  EXPECT_FALSE(QuestionShown());
  EnterGame();
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  // The tap must have painted, or the file written on leaving would prove nothing about progress.
  ASSERT_TRUE(TextureManager::Instance()->fillMatrix[pixel.x][pixel.y]);
  BackToMenu();
  EXPECT_TRUE(Files::Exists(SavePath()));
}

TEST_F(ResumePictureTest, ContinuingRestoresThePaintedPixelsAndStartingOverClearsThem) {
  ReachMenu();
  OpenSampleFromMenu();
  EnterGame();
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  // Taken before the tap. With 12 pixels to go, the count should be 11 after continuing and 12
  // again after starting over.
  const int countBefore = TextureManager::Instance()->colors[0]->count;
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  BackToMenu();

  OpenSampleFromMenu();
  ASSERT_TRUE(QuestionShown()) << "a picture in progress asks to continue or start over";
  EXPECT_EQ(SceneName(), kMenuScene);
  Tap("ContinueButton");
  EnterGame();
  // Fetched anew after the scene change; a pointer from the earlier visit is not reused.
  TextureManager* model = TextureManager::Instance();
  EXPECT_TRUE(model->fillMatrix[pixel.x][pixel.y]);
  EXPECT_EQ(model->colors[0]->count, countBefore - 1);
  Raster stored(1, 1, PixelFormat::ARGB32);  // the true colour as the layer's bytes hold it
  stored.SetPixel(0, 0, model->GetTrueColorAtPixel(pixel));
  // Both sides have gone through stored bytes. A channel of 0.5 has no exact 8-bit value, so a
  // comparison with the unrounded true colour could fail although the right pixel was restored.
  EXPECT_EQ(model->coloredTexture->GetPixel(pixel.x, pixel.y), stored.GetPixel(0, 0));
  BackToMenu();

  OpenSampleFromMenu();
  // Nothing was painted in the second visit, yet the picture still counts as in progress.
  ASSERT_TRUE(QuestionShown());
  Tap("StartOverButton");
  EnterGame();
  model = TextureManager::Instance();
  EXPECT_FALSE(model->fillMatrix[pixel.x][pixel.y]);
  EXPECT_EQ(model->colors[0]->count, countBefore);
}

TEST_F(ResumePictureTest, ADamagedProgressFileIsKeptAsideThePlayerIsToldOnceAndThePictureStartsFresh) {
  ReachMenu();
  // Nothing has been saved in this test yet, so the folder is made before the file is written into
  // it.
  ASSERT_TRUE(Files::CreateDirectory(PersistentData::Instance()->SAVED_PATH));
  ASSERT_EQ(Files::WriteAllTextAtomic(SavePath(), "not a progress file"), "");
  // Set up before the scene loads, so that it catches the warning logged on the way in.
  LogCapture log;
  // The menu's card reads the progress when it starts: enter the menu anew.
  engine.LoadScene(kMenuScene);
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kSamplePictureId));
  EXPECT_EQ(Message(), InfoMessages::kProgressDamaged);
  EXPECT_FALSE(Files::Exists(SavePath()));
  // An empty listing also rules out a renamed copy left beside the old place.
  EXPECT_TRUE(Files::ListFiles(PersistentData::Instance()->SAVED_PATH).empty()) << "Saved holds progress files only";
  const auto kept = Files::ListFiles(PersistentData::Instance()->DAMAGED_PATH + "/Saved");
  // Fatal, because kept[0] is used from here to the end of the test.
  ASSERT_EQ(kept.size(), 1u);
  // Only the start of the name is fixed; what follows the last dash is left open.
  EXPECT_TRUE(kept[0].filename().string().starts_with(std::string(kSamplePictureId) + ".jpg.damaged-"));
  EXPECT_EQ(Files::ReadAllText(kept[0]), "not a progress file");
  Tap("OkButton");
  Frames(2);

  engine.LoadScene(kMenuScene);
  Frames(3);
  EXPECT_EQ(Message(), "") << "told once";
  OpenSampleFromMenu();
  EXPECT_FALSE(QuestionShown());
  EnterGame();
  // Fatal, so that a wrongly restored picture is reported once and not for each painted pixel.
  for (const auto& column : TextureManager::Instance()->fillMatrix)
    for (bool filled : column) ASSERT_FALSE(filled);
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  BackToMenu();
  EXPECT_TRUE(Files::Exists(SavePath())) << "the fresh start is saved";
  EXPECT_EQ(Files::ReadAllText(kept[0]), "not a progress file") << "and the damaged file stays aside";
}

TEST_F(ResumePictureTest, ProgressThatCannotBeReadIsKeptAndThePictureDoesNotOpen) {
  ReachMenu();
  OpenSampleFromMenu();
  EnterGame();
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  BackToMenu();
  // Read while the file is still accessible, as the reference for the comparison at the end.
  const std::vector<uint8_t> progress = Files::ReadAllBytes(SavePath()).value();

  // Everything stays writable for the unprivileged player but the progress
  // file, which only its owner could read.
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(DataFolder::Path()))
    fs::permissions(entry.path(), fs::perms::all);
  // The recursive iterator visits what is inside the folder but not the folder itself.
  fs::permissions(DataFolder::Path(), fs::perms::all);
  // Must follow the loop, which would otherwise open the progress file up again.
  fs::permissions(SavePath(), fs::perms::none);

  // The block runs in a child process with fewer rights; the test learns the outcome from its exit
  // status and from the files on disk.
  const ChildEnd end = RunInChild(
      [&] {
        LogCapture log;
        engine.LoadScene(kMenuScene);
        Frames(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
        EXPECT_EQ(Message(), "") << "nothing to tell before the picture is asked for";
        // Tried twice, because closing the message must not clear the way for the next attempt.
        for (int attempt = 0; attempt < 2; ++attempt) {
          OpenSampleFromMenu();
          EXPECT_FALSE(QuestionShown());
          EXPECT_EQ(Message(), InfoMessages::kProgressNotReadable);
          // As many rounds as EnterGame would wait, so a late scene change would be noticed too.
          Frames(10);
          EXPECT_EQ(SceneName(), kMenuScene) << "nothing opens, so nothing can be saved over the file";
          Tap("OkButton");
          Frames(2);
        }
      },
      ChildLimits::Unprivileged());
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 0);
  // Access is given back first, so that this process can read the file for the comparison.
  fs::permissions(SavePath(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files::ReadAllBytes(SavePath()), progress) << "the progress is kept byte for byte";
  // Equal bytes alone would not show whether another file had been set aside in the same folder.
  for (const auto& file : Files::ListFiles(PersistentData::Instance()->SAVED_PATH))
    EXPECT_FALSE(Files::IsMovedAside(file)) << "and not moved aside: " << file;
}

}  // namespace
}  // namespace velmora::testing
