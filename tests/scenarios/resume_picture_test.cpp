// Leaving a picture and opening it again from the menu: its progress file
// is written on the way out, and the player chooses to continue it or to
// start it over.
#include <gtest/gtest.h>

#include "app/scenes/sample_picture.h"
#include "frame/continue_popup.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

class ResumePictureTest : public AppSessionTest {
 protected:
  void OpenSampleFromMenu() {
    Tap("Tile:sample-cottage");
    Frames(3);
  }
  void EnterGame() {
    for (int i = 0; i < 10 && SceneName() != kGameScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kGameScene);
    Frames(3);  // start sequence, then the first palette button selects its colour
  }
  // The first pixel of the selected colour, in scan order.
  PixelPosition FirstPixelOfSelectedColour() {
    TextureManager* model = TextureManager::Instance();
    for (int x = 0; x < model->texture->width(); ++x)
      for (int y = 0; y < model->texture->height(); ++y)
        if (model->numberMatrix[x][y] == model->activeColorIndex + 1) return {x, y};
    ADD_FAILURE() << "the selected colour has no pixel";
    return {0, 0};
  }
  void BackToMenu() {
    Tap("BackButton");
    for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kMenuScene);
    Frames(2);
  }
  std::string SavePath() {
    return PersistentData::Instance()->SAVED_PATH + "/" + kSamplePictureId + ".jpg";
  }
  bool QuestionShown() {
    ContinuePopup* question = ContinuePopup::Instance();
    return question && question->gameObject().activeInHierarchy();
  }
};

TEST_F(ResumePictureTest, ANewPictureOpensAtOnceAndItsProgressIsSavedOnTheWayOut) {
  ReachMenu();
  ASSERT_NE(PersistentData::Instance(), nullptr) << "storage is kept from the start-up scene";
  EXPECT_FALSE(Files::Exists(SavePath()));
  OpenSampleFromMenu();
  EXPECT_FALSE(QuestionShown());
  EnterGame();
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  ASSERT_TRUE(TextureManager::Instance()->fillMatrix[pixel.x][pixel.y]);
  BackToMenu();
  EXPECT_TRUE(Files::Exists(SavePath()));
}

TEST_F(ResumePictureTest, ContinuingRestoresThePaintedPixelsAndStartingOverClearsThem) {
  ReachMenu();
  OpenSampleFromMenu();
  EnterGame();
  const PixelPosition pixel = FirstPixelOfSelectedColour();
  const int countBefore = TextureManager::Instance()->colors[0]->count;
  Run("tap cell:" + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "\nwait 2\n");
  BackToMenu();

  OpenSampleFromMenu();
  ASSERT_TRUE(QuestionShown()) << "a picture in progress asks to continue or start over";
  EXPECT_EQ(SceneName(), kMenuScene);
  Tap("ContinueButton");
  EnterGame();
  TextureManager* model = TextureManager::Instance();
  EXPECT_TRUE(model->fillMatrix[pixel.x][pixel.y]);
  EXPECT_EQ(model->colors[0]->count, countBefore - 1);
  Raster stored(1, 1, PixelFormat::ARGB32);  // the true colour as the layer's bytes hold it
  stored.SetPixel(0, 0, model->GetTrueColorAtPixel(pixel));
  EXPECT_EQ(model->coloredTexture->GetPixel(pixel.x, pixel.y), stored.GetPixel(0, 0));
  BackToMenu();

  OpenSampleFromMenu();
  ASSERT_TRUE(QuestionShown());
  Tap("StartOverButton");
  EnterGame();
  model = TextureManager::Instance();
  EXPECT_FALSE(model->fillMatrix[pixel.x][pixel.y]);
  EXPECT_EQ(model->colors[0]->count, countBefore);
}

TEST_F(ResumePictureTest, ADamagedProgressFileIsReportedAndThePictureStartsFresh) {
  ReachMenu();
  ASSERT_TRUE(Files::CreateDirectory(PersistentData::Instance()->SAVED_PATH));
  ASSERT_EQ(Files::WriteAllTextAtomic(SavePath(), "not a progress file"), "");
  LogCapture log;
  // The menu's card reads the progress when it starts: enter the menu anew.
  engine.LoadScene(kMenuScene);
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kSamplePictureId));
  OpenSampleFromMenu();
  EXPECT_FALSE(QuestionShown());
  EnterGame();
  for (const auto& column : TextureManager::Instance()->fillMatrix)
    for (bool filled : column) ASSERT_FALSE(filled);
}

}  // namespace
}  // namespace velmora::testing
