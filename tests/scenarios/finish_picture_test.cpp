// Finishing a picture with real taps: the finish screen shows it coloured,
// saves it to the gallery, shares it and leads back to the menu; finishing
// early keeps the picture's earlier progress file as it was.
#include <gtest/gtest.h>

#include "frame/fading_notice.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "painting/game_manager.h"
#include "platform/device/gallery_fake.h"
#include "platform/device/share_sheet_fake.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

class FinishPictureTest : public AppSessionTest {
 protected:
  void SetUp() override {
    engine.services().Provide<Gallery>(gallery);
    engine.services().Provide<ShareSheet>(sheet);
    AppSessionTest::SetUp();
  }

  // Hands a 3 x 3 picture of two colours over as a menu tile does.
  void OpenPicture() {
    ReachMenu();
    RasterPtr picture = Raster::Create(3, 3);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        picture->SetPixel(x, y, (x + y) % 2 ? Color(0.25f, 0.5f, 0.75f, 1.0f) : Color(0.875f, 0.375f, 0.25f, 1.0f));
    savePath = PersistentData::Instance()->SAVED_PATH + "/tiny.jpg";
    PlayNewPicture(picture, "tiny");
  }
  // Taps every unfilled pixel of the selected colour.
  void ColourSelected() {
    TextureManager* model = TextureManager::Instance();
    const int entry = model->activeColorIndex + 1;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (model->numberMatrix[x][y] == entry && !model->fillMatrix[x][y])
          Run("tap cell:" + std::to_string(x) + "," + std::to_string(y) + "\nwait 2\n");
  }
  bool Shown(const std::string& name) {
    GameObject* object = engine.activeScene().Find(name);
    return object && object->activeInHierarchy();
  }
  std::string Message() {
    if (const FadingNotice* notice = FadingNotice::Instance(); notice && notice->shown()) return notice->text();
    if (!Shown("InfoBox")) return "";
    std::string text = InfoBox::Instance()->infoText->text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  void BackTo(const char* scene) {
    for (int i = 0; i < 10 && SceneName() != scene; ++i) Frames();
    ASSERT_EQ(SceneName(), scene);
  }

  std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
  std::shared_ptr<FakeShareSheet> sheet = std::make_shared<FakeShareSheet>();
  std::string savePath;
};

TEST_F(FinishPictureTest, ThePlayerFinishesSavesSharesAndGoesBackToTheMenu) {
  OpenPicture();
  EXPECT_FALSE(Shown("FinishScreen"));
  ColourSelected();
  EXPECT_FALSE(Shown("FinishScreen"));
  ColourSelected();
  ASSERT_TRUE(GameManager::Instance()->isGameFinished);
  ASSERT_TRUE(Shown("FinishScreen"));
  // The last cell plays the time-lapse full screen first; a tap skips it
  // and the card comes.
  EXPECT_TRUE(Shown("Reveal"));
  EXPECT_FALSE(Shown("SaveButton"));
  Tap("ReplayTapArea");
  Frames(2);
  ASSERT_TRUE(Shown("SaveButton"));

  Tap("SaveButton");
  Frames(2);
  ASSERT_EQ(gallery->requests.size(), 1u);
  EXPECT_EQ(gallery->requests[0].album, "Velmora");
  EXPECT_EQ(Message(), InfoMessages::kSavedToAlbum);
  EXPECT_FALSE(Shown("InfoBox")) << "a notice that needs no answer";
  Frames(static_cast<int>((FadingNotice::kShownSeconds + FadingNotice::kFadeSeconds) * 60.0f) + 2);
  EXPECT_EQ(Message(), "") << "it fades by itself";

  Tap("ShareButton");
  Frames(2);
  ASSERT_EQ(sheet->requests.size(), 1u);
  EXPECT_EQ(sheet->requests[0].title(), "Velmora");
  EXPECT_EQ(sheet->requests[0].files().at(0).mimeType, "image/png");

  Tap("ConfirmButton");
  BackTo(kMenuScene);
  const ImportedTextureData saved = ReadProgressFile(savePath);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(saved.completedData[x][y]) << x << "," << y;
}

TEST_F(FinishPictureTest, FinishingEarlyAndClosingTheCardLeavesForTheMenuAndSavesInCompleted) {
  OpenPicture();
  ColourSelected();
  Tap("FinishNowButton");
  Frames(2);
  ASSERT_TRUE(Shown("FinishNowPopup"));
  Tap("FinishButton");
  Frames(2);
  ASSERT_TRUE(Shown("FinishScreen"));
  EXPECT_FALSE(Shown("Reveal")) << "finished now, the card shows at once";
  Tap("CloseButton");
  BackTo(kMenuScene);
  EXPECT_FALSE(Files::Exists(savePath)) << "the picture's own file is not written";
  const auto completed = ListProgressFiles(PersistentData::Instance()->COMPLETED_PATH);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].string(), PersistentData::Instance()->textureSavePath);
}

}  // namespace
}  // namespace velmora::testing
