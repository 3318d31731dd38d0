#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "storage/replay_file.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {

// A 5 x 4 picture of two colours handed over as a menu tile does, rows
// from the top:
//   y = 3  A A B B A
//   y = 2  A B B B A
//   y = 1  A A A A A
//   y = 0  B B A B B
// B comes first in scan order (pixel 0,0), so it is palette entry 0 and
// the colour selected at the start; A is entry 1.
class PaintingReplayTest : public AppSessionTest {
 protected:
  static constexpr int kW = 5;
  static constexpr int kH = 4;
  static constexpr const char* kRows[kH] = {"AABBA", "ABBBA", "AAAAA", "BBABB"};
  static inline const Color kA{0.25f, 0.5f, 0.75f, 1.0f};
  static inline const Color kB{0.875f, 0.375f, 0.25f, 1.0f};

  explicit PaintingReplayTest(int width = 540, int height = 960) : AppSessionTest({}, width, height) {}

  static char KindAt(int x, int y) { return kRows[kH - 1 - y][x]; }
  static RasterPtr MakePicture() {
    RasterPtr picture = Raster::Create(kW, kH);
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) picture->SetPixel(x, y, KindAt(x, y) == 'A' ? kA : kB);
    return picture;
  }
  static std::string Cell(int x, int y) { return "cell:" + std::to_string(x) + "," + std::to_string(y); }

  // Opens the picture; with `flags`, continued from them.
  void OpenPicture(std::optional<FillMatrix> flags = std::nullopt) {
    if (SceneName() != kMenuScene) ReachMenu();
    PersistentData* storage = PersistentData::Instance();
    savePath = storage->SAVED_PATH + "/two-colours.jpg";
    storage->AssignMainTexture(MakePicture(), savePath);
    storage->inProgress = flags.has_value();
    storage->imageData = std::make_shared<ImageData>();
    storage->imageData->completedData = flags;
    engine.LoadScene(kGameScene);
    for (int i = 0; i < 10 && SceneName() != kGameScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kGameScene);
    Frames(3);
  }
  // Leaves the picture through its back button, which saves it.
  void LeavePicture() {
    Tap("BackButton");
    for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kMenuScene);
  }
  std::string ReplayPath() const { return ReplayFile::PathFor(savePath).string(); }
  FillMatrix SavedFlags() const { return ReadProgressFile(savePath).completedData; }

  static std::vector<PixelPosition> Positions(const PaintingRecord& record) {
    std::vector<PixelPosition> out;
    for (const PaintedPixel& p : record.pixels()) out.push_back({p.x, p.y});
    return out;
  }

  std::string savePath;
};

}  // namespace velmora::testing
