// What the my-works pages list, played with real taps: a picture opened
// and left unpainted leaves nothing behind, a picture finished by painting
// is listed under "Finished" with its done mark, and a file without a
// painted cell opens without asking to continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/sample_picture.h"
#include "frame/continue_popup.h"
#include "library/imported_content_filler.h"
#include "library/ui_image_button.h"
#include "platform/core/files.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

class WorksPagesTest : public AppSessionTest {
 protected:
  GameObject* PageObject(const std::string& name) { return engine.activeScene().Find(name + "Page"); }
  std::vector<std::string> TileNames(const std::string& pageName) {
    std::vector<std::string> names;
    GameObject* page = PageObject(pageName);
    ImportedContentFiller* filler = page ? page->GetComponent<ImportedContentFiller>() : nullptr;
    EXPECT_NE(filler, nullptr) << pageName;
    if (!filler) return names;
    for (const auto& tile : filler->uIImageButtons)
      if (tile) names.push_back(tile->gameObject().name());
    return names;
  }
  void WaitForScene(const char* name) {
    for (int i = 0; i < 10 && SceneName() != name; ++i) Frames();
    ASSERT_EQ(SceneName(), name);
    Frames(3);
  }
  std::string SamplePath() { return PersistentData::Instance()->SAVED_PATH + "/" + kSamplePictureId + ".jpg"; }
  // Taps every unfilled cell of the selected colour until the picture is done.
  void PaintEverything() {
    TextureManager* model = TextureManager::Instance();
    for (int round = 0; round < 8 && SceneName() == kGameScene && !model->colorButtons.empty(); ++round) {
      const int entry = model->activeColorIndex + 1;
      for (int x = 0; x < model->texture->width(); ++x)
        for (int y = 0; y < model->texture->height(); ++y)
          if (model->numberMatrix[x][y] == entry && !model->fillMatrix[x][y])
            Run("tap cell:" + std::to_string(x) + "," + std::to_string(y) + "\nwait 1\n");
    }
  }
};

TEST_F(WorksPagesTest, APictureOpenedAndLeftUnpaintedLeavesNoFileAndIsNotInProgress) {
  ReachMenu();
  Tap("Tile:sample-cottage");
  WaitForScene(kGameScene);
  Tap("BackButton");
  WaitForScene(kMenuScene);
  EXPECT_FALSE(Files::Exists(SamplePath()));
  Tap("MyWorksButton");
  Frames(3);
  EXPECT_TRUE(TileNames("InProgress").empty());
}

TEST_F(WorksPagesTest, APictureFinishedByPaintingIsListedUnderFinishedWithItsDoneMark) {
  ReachMenu();
  // A small picture handed over as a catalogue tile does.
  RasterPtr picture = Raster::Create(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      picture->SetPixel(x, y, (x + y) % 2 ? Color(0.25f, 0.5f, 0.75f, 1.0f) : Color(0.875f, 0.375f, 0.25f, 1.0f));
  PersistentData* storage = PersistentData::Instance();
  storage->AssignMainTexture(picture, storage->SAVED_PATH + "/tiny.jpg");
  storage->inProgress = false;
  storage->imageData = std::make_shared<ImageData>();
  engine.LoadScene(kGameScene);
  WaitForScene(kGameScene);
  PaintEverything();
  ASSERT_TRUE(engine.activeScene().Find("FinishScreen")->activeInHierarchy());
  Tap("ReplayTapArea");  // the full-screen time-lapse, skipped
  Frames(2);
  Tap("ConfirmButton");
  WaitForScene(kMenuScene);

  Tap("MyWorksButton");
  Frames(3);
  EXPECT_TRUE(TileNames("InProgress").empty()) << "a finished picture is no longer in progress";
  Tap("FinishedTab");
  Frames(3);
  ASSERT_EQ(TileNames("Finished"), std::vector<std::string>{"Work:tiny.jpg"});
  GameObject* tile = PageObject("Finished")->Find("Work:tiny.jpg");
  ASSERT_NE(tile, nullptr);
  UIImageButton* button = tile->GetComponent<UIImageButton>();
  ASSERT_TRUE(button->doneMark);
  EXPECT_TRUE(button->doneMark->activeInHierarchy());

  // Opened again from here it is watched, not asked about: no question,
  // the time-lapse full screen, then the card; closing it comes back to
  // My works' Finished tab.
  Tap("Work:tiny.jpg");
  WaitForScene(kGameScene);
  EXPECT_FALSE(engine.activeScene().Find("ContinuePopup") &&
               engine.activeScene().Find("ContinuePopup")->activeInHierarchy());
  GameObject* reveal = engine.activeScene().Find("Reveal");
  ASSERT_NE(reveal, nullptr);
  EXPECT_TRUE(reveal->activeInHierarchy());
  for (int i = 0; i < 300 && !engine.activeScene().Find("ConfirmButton")->activeInHierarchy(); ++i) Frames();
  EXPECT_TRUE(engine.activeScene().Find("ConfirmButton")->activeInHierarchy()) << "the card after at most 4 s";
  Run("key escape\n");
  WaitForScene(kMenuScene);
  const GameObject* finishedPage = PageObject("Finished");
  ASSERT_NE(finishedPage, nullptr);
  EXPECT_TRUE(finishedPage->activeInHierarchy()) << "back on the Finished tab of My works";
}

TEST_F(WorksPagesTest, AFileWithoutAPaintedCellOpensWithoutAskingToContinue) {
  // A file as earlier versions wrote for every opened picture.
  ReachMenu();
  const RasterPtr sample = MakeSamplePicture();
  const CompletedData nothing(static_cast<std::size_t>(sample->width()),
                              std::vector<bool>(static_cast<std::size_t>(sample->height()), false));
  std::filesystem::create_directories(PersistentData::Instance()->SAVED_PATH);
  WriteProgressFile(SamplePath(), MakeProgressRecord(*sample, nothing, *sample));
  // The library reads the file when the menu binds its tiles: come back to it.
  Tap("Tile:sample-cottage");
  WaitForScene(kGameScene);
  Tap("BackButton");
  WaitForScene(kMenuScene);
  Tap("Tile:sample-cottage");
  Frames(2);
  ContinuePopup* question = ContinuePopup::Instance();
  EXPECT_FALSE(question && question->gameObject().activeInHierarchy());
  WaitForScene(kGameScene);
}

}  // namespace
}  // namespace velmora::testing
