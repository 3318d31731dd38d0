// Plays a whole small picture in the game scene through the scripted
// runner, with the pointer input a player gives: taps and held drags.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/scenes.h"
#include "gamescene/color_button_ui.h"
#include "painting/game_manager.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/texture_manager.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 6 x 6 picture, rows from the top: A, B, C are colours of 1/8 steps,
// K black, W white, T clear. In scan order (columns from the left, each
// from the bottom) A comes first, then B, then C: the palette is A, B, C.
const char* const kRows[] = {
    "CAAAAC",  // y = 5
    "BBCCBB",  // y = 4
    "ACBCTA",  // y = 3
    "CKCWCC",  // y = 2
    "BBBBBB",  // y = 1
    "AAAAAA",  // y = 0
};
constexpr int kSide = 6;
const std::map<char, Color> kColors = {
    {'A', Color(0.25f, 0.5f, 0.75f, 1.0f)}, {'B', Color(0.875f, 0.375f, 0.25f, 1.0f)},
    {'C', Color(0.5f, 0.75f, 0.25f, 1.0f)}, {'K', Color::Black()},
    {'W', Color::White()},                   {'T', Color::Clear()},
};

char KindAt(int x, int y) { return kRows[kSide - 1 - y][x]; }

RasterPtr MakePicture() {
  RasterPtr picture = Raster::Create(kSide, kSide);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) picture->SetPixel(x, y, kColors.at(KindAt(x, y)));
  return picture;
}

// The colour a layer gives back after storing `color` in its bytes.
Color Stored(const Color& color) {
  Raster one(1, 1, PixelFormat::ARGB32);
  one.SetPixel(0, 0, color);
  return one.GetPixel(0, 0);
}

std::string Cell(int x, int y) { return "cell:" + std::to_string(x) + "," + std::to_string(y); }

// Colours `kind` the way a player does: the bottom-most full row of that
// colour by holding still on its first pixel and dragging along it, every
// other pixel of the colour by a tap.
void PlayColor(char kind, std::ostringstream& script) {
  int dragRow = -1;
  for (int y = 0; y < kSide && dragRow < 0; ++y) {
    bool full = true;
    for (int x = 0; x < kSide; ++x) full = full && KindAt(x, y) == kind;
    if (full) dragRow = y;
  }
  if (dragRow >= 0) {
    script << "down " << Cell(0, dragRow) << "\n";
    script << "wait 35\n";  // held still past half a second: drag painting
    for (int x = 1; x < kSide; ++x) script << "move " << Cell(x, dragRow) << "\n";
    script << "up " << Cell(kSide - 1, dragRow) << "\n";
    script << "wait 2\n";
  }
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y)
      if (KindAt(x, y) == kind && y != dragRow) script << "tap " << Cell(x, y) << "\n";
  script << "wait 2\n";
}

class PlaySmallPictureTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::ClearOverride(); }
  void SetUp() override {
    DataFolder::Override(data.path());
    SetUpGameEngine(engine);
    const RasterPtr picture = MakePicture();
    engine.RegisterScene(kGameScene, [picture](Scene& scene) { GameScene::Build(scene, picture); });
    backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    ASSERT_TRUE(engine.Boot(kGameScene));
  }

  int Run(const std::string& text) {
    ParsedScript parsed = ParseScript(text);
    EXPECT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
    ScriptError error;
    const int status = RunScript(*backend, parsed.commands, kFrame, &error);
    EXPECT_EQ(status, 0) << "line " << error.line << ": " << error.message;
    return status;
  }

  int LivePaletteButtons() {
    int live = 0;
    for (const auto& root : engine.activeScene().roots()) live += CountButtons(*root);
    return live;
  }
  static int CountButtons(GameObject& object) {
    int n = object.GetComponent<ColorButtonUI>() ? 1 : 0;
    for (std::size_t i = 0; i < object.childCount(); ++i) n += CountButtons(*object.child(i));
    return n;
  }

  testing::TempDir data;
  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(PlaySmallPictureTest, TapsAndAHeldDragFinishEveryColour) {
  LogCapture log;
  ASSERT_EQ(Run("wait 2\n"), 0);
  TextureManager* model = TextureManager::Instance();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->colors.size(), 3u);
  ASSERT_EQ(LivePaletteButtons(), 3);
  EXPECT_EQ(model->activeColorIndex, 0);

  std::ostringstream script;
  // Wrong touches first: a pixel of another colour and a black one fill nothing.
  script << "tap " << Cell(0, 1) << "\n" << "tap " << Cell(1, 2) << "\nwait 2\n";
  ASSERT_EQ(Run(script.str()), 0);
  EXPECT_EQ(model->colors[0]->count, 12);
  EXPECT_EQ(model->colors[1]->count, 11);
  EXPECT_FALSE(model->fillMatrix[0][1]);

  // Picking a colour on the palette: C, one of its pixels, then A again.
  auto tapButton = [&](int entry) {
    const Rect r = RectTransform::Of(model->colorButtons[entry]->gameObject())->ScreenRect(nullptr);
    std::ostringstream tap;
    tap << "tap " << r.center().x << " " << backend->height() - r.center().y << "\nwait 2\n";
    return Run(tap.str());
  };
  ASSERT_EQ(tapButton(2), 0);
  EXPECT_EQ(model->activeColorIndex, 2);
  ASSERT_EQ(Run("tap " + Cell(0, 2) + "\nwait 2\n"), 0);
  EXPECT_TRUE(model->fillMatrix[0][2]);
  EXPECT_EQ(model->colors[2]->count, 9);
  ASSERT_EQ(tapButton(0), 0);
  EXPECT_EQ(model->activeColorIndex, 0);

  for (const char kind : {'A', 'B', 'C'}) {
    std::ostringstream colour;
    PlayColor(kind, colour);
    ASSERT_EQ(Run(colour.str()), 0) << "colour " << kind;
    const int entry = kind - 'A';
    EXPECT_EQ(model->colors[entry]->count, 0) << "colour " << kind;
    EXPECT_EQ(LivePaletteButtons(), 2 - entry) << "after colour " << kind;
  }

  EXPECT_TRUE(model->colorButtons.empty());
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(GameManager::Instance()->isGameFinished);
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      const char kind = KindAt(x, y);
      const bool paintable = kind == 'A' || kind == 'B' || kind == 'C';
      // Painted pixels show their true colour; the never-painted black,
      // white and clear pixels leave the coloured layer clear.
      const Color expected = paintable ? model->GetTrueColorAtPixel({x, y}) : Color::Clear();
      EXPECT_TRUE(ApproximatelyEqual(model->coloredTexture->GetPixel(x, y), Stored(expected)))
          << "pixel " << x << "," << y << " kind " << kind;
      if (paintable) {
        EXPECT_TRUE(ApproximatelyEqual(expected, kColors.at(kind)));
      }
    }
  for (const LogCapture::Line& line : log.lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.message;
}

TEST_F(PlaySmallPictureTest, TheBackControlLeadsToTheMenu) {
  ASSERT_EQ(Run("wait 2\n"), 0);
  GameObject* back = engine.activeScene().Find("BackButton");
  ASSERT_NE(back, nullptr);
  const Rect r = RectTransform::Of(*back)->ScreenRect(nullptr);
  std::ostringstream tap;
  tap << "tap " << r.center().x << " " << backend->height() - r.center().y << "\nwait 3\n";
  ASSERT_EQ(Run(tap.str()), 0);
  EXPECT_EQ(engine.activeScene().name(), kMenuScene);
}

}  // namespace
}  // namespace velmora
