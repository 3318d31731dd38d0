// Layouts for the screen's shape, read back from the scripted runner's
// dumps: on a landscape screen the palette is a column beside the picture
// and the library has more columns; cards fit a short screen; a window
// resized at run time (portrait and landscape in turn) is laid out anew.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "app_session.h"
#include "screen_size_param.h"
#include "photo_sources.h"
#include "support/temp_dir.h"
#include "app/scenes/scenes.h"

namespace velmora::testing {
namespace {

// A rectangle of a dump: [x, y, w, h] in screen pixels from the top-left.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool Overlaps(const Box& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
  bool Inside(const Box& o, float slack = 0.5f) const {
    return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && bottom() <= o.bottom() + slack;
  }
};
Box BoxOf(const nlohmann::json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

class LandscapeSession : public AppSessionTest {
 protected:
  LandscapeSession(int width, int height) : AppSessionTest({}, width, height) {}

  static std::vector<Box> Boxes(const nlohmann::json& dump, const std::string& name) {
    std::vector<Box> boxes;
    for (const auto& o : dump["objects"])
      if (o["name"] == name) boxes.push_back(BoxOf(o["rect"]));
    return boxes;
  }
  static Box Only(const nlohmann::json& dump, const std::string& name) {
    const std::vector<Box> boxes = Boxes(dump, name);
    EXPECT_EQ(boxes.size(), 1u) << name;
    return boxes.empty() ? Box{} : boxes.front();
  }
  // Columns of the library's first row of tiles.
  static int TileColumns(const nlohmann::json& dump) {
    std::vector<Box> tiles;
    for (const auto& o : dump["objects"])
      if (o["name"].get<std::string>().rfind("Tile:", 0) == 0) tiles.push_back(BoxOf(o["rect"]));
    if (tiles.empty()) return 0;
    float top = tiles.front().y;
    for (const Box& t : tiles) top = std::min(top, t.y);
    std::set<int> columns;
    for (const Box& t : tiles)
      if (t.y < top + 1.0f) columns.insert(static_cast<int>(t.x));
    return static_cast<int>(columns.size());
  }

  // Where the game scene's palette is against the picture: beside it (to
  // its right) on a landscape screen, below it on a portrait one; the
  // tools and colours inside the palette's area, clear of the picture.
  void ExpectPaletteAgainstPicture(const nlohmann::json& dump, bool landscape) {
    ASSERT_EQ(dump["scene"], kGameScene);
    const Box picture = BoxOf(dump["picture"]["rect"]);
    const Box palette = Only(dump, "Palette");
    const Box screen{0, 0, static_cast<float>(backend->width()), static_cast<float>(backend->height())};
    EXPECT_TRUE(picture.Inside(screen)) << "the fitted picture is wholly on screen";
    EXPECT_FALSE(picture.Overlaps(palette));
    for (const char* control : {"BackButton", "FinishNowButton", "Caption", "ZoomIn", "ProgressPill"})
      EXPECT_FALSE(picture.Overlaps(Only(dump, control))) << control;
    if (landscape) {
      EXPECT_GE(palette.x, picture.right()) << "the palette is a column right of the picture";
      EXPECT_GT(palette.h, palette.w);
      EXPECT_NEAR(palette.right(), screen.right(), 1.0f);
    } else {
      EXPECT_GE(palette.y, picture.bottom()) << "the palette is a strip below the picture";
      EXPECT_GT(palette.w, palette.h);
    }
    // The tools sit in the palette's column (landscape) or above its strip.
    for (const char* tool : {"FindButton", "FloodFillButton", "MagicFillButton"}) {
      const Box box = Only(dump, tool);
      EXPECT_FALSE(box.Overlaps(picture)) << tool;
      if (landscape) {
        EXPECT_TRUE(box.Inside(palette)) << tool;
      }
    }
    const std::vector<Box> colours = Boxes(dump, "ColorButton");
    ASSERT_FALSE(colours.empty());
    for (const Box& colour : colours)
      if (colour.Overlaps(screen)) {
        EXPECT_FALSE(colour.Overlaps(picture));
        for (const char* tool : {"FindButton", "FloodFillButton", "MagicFillButton"})
          EXPECT_FALSE(colour.Overlaps(Only(dump, tool))) << tool;
      }
  }
};

class ScreenShapeTest : public LandscapeSession, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  ScreenShapeTest() : LandscapeSession(GetParam().width, GetParam().height) {}
  bool landscape() const { return GetParam().width > GetParam().height; }
};

TEST_P(ScreenShapeTest, ThePaletteIsBesideThePictureInLandscapeAndBelowItInPortrait) {
  ReachMenu();
  Run("tap @Tile[1]\nwait 40\n");
  ExpectPaletteAgainstPicture(Dump(), landscape());
}

TEST_P(ScreenShapeTest, TheLibraryHasMoreColumnsInLandscape) {
  ReachMenu();
  const int columns = TileColumns(Dump());
  if (landscape()) {
    EXPECT_GE(columns, 5);
  } else {
    EXPECT_EQ(columns, 3);
  }
  // The rail (landscape) or the bottom bar (portrait) is clear of the tiles.
  const nlohmann::json dump = Dump();
  const Box bar = Only(dump, "BottomBar");
  for (const auto& o : dump["objects"])
    if (o["name"].get<std::string>().rfind("Tile:", 0) == 0 && o["interactable"]) {
      EXPECT_FALSE(BoxOf(o["rect"]).Overlaps(bar)) << o["name"];
    }
}

// Cards taller than a landscape screen shrink to fit: every card and its
// controls are wholly on screen.
TEST_P(ScreenShapeTest, CardsAndTheirControlsFitTheScreen) {
  ReachMenu();
  const Box screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  Run("tap @InfoButton\nwait 3\n");
  nlohmann::json dump = Dump();
  EXPECT_TRUE(Only(dump, "AboutOkButton").Inside(screen));
  for (const Box& card : Boxes(dump, "Card"))
    if (card.Overlaps(screen)) {
      EXPECT_TRUE(card.Inside(screen));
    }
  Run("tap @AboutOkButton\nwait 3\ntap @Tile[1]\nwait 40\ntap @FinishNowButton\nwait 5\ntap @FinishButton\nwait 80\n");
  dump = Dump();
  for (const char* control : {"SaveButton", "SaveReplayButton", "ShareButton", "ConfirmButton"})
    EXPECT_TRUE(Only(dump, control).Inside(screen)) << control;
}

// The import editor: the photo, the preview, the settings and Play all on
// screen and apart (side by side in landscape, stacked in portrait).
TEST_P(ScreenShapeTest, TheImportEditorsPartsAreOnScreenAndApart) {
  TempDir photos;
  const PhotoSources sources(engine, WritePhoto(photos.path() / "photo.png", 400, 300));
  ReachMenu();
  Run("tap @ImportButton\nwait 3\ntap @GalleryButton\nwait 10\n");
  ASSERT_EQ(SceneName(), kImportScene);
  const nlohmann::json dump = Dump();
  const Box screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  const char* parts[] = {"CropPhoto", "ImportedImage", "GridSize", "DificultySlider", "ColourSlider", "ConfirmButton"};
  for (const char* part : parts) {
    const Box box = Only(dump, part);
    EXPECT_TRUE(box.Inside(screen)) << part;
    EXPECT_FALSE(box.Overlaps(Only(dump, "BackButton"))) << part;
    for (const char* other : parts)
      if (other != part) {
        EXPECT_FALSE(box.Overlaps(Only(dump, other))) << part << " and " << other;
      }
  }
  if (landscape()) {
    EXPECT_GE(Only(dump, "ImportedImage").x, Only(dump, "CropPhoto").right()) << "the preview beside the photo";
  } else {
    EXPECT_GE(Only(dump, "ImportedImage").y, Only(dump, "CropPhoto").bottom()) << "the preview below the photo";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{960, 540},
                                           ScreenSize{2560, 1080}, ScreenSize{540, 960}, ScreenSize{360, 640}),
                         Name);

class ResizedWindowTest : public LandscapeSession {
 protected:
  ResizedWindowTest() : LandscapeSession(540, 960) {}
};

// A window turned from portrait to landscape and back: each scene is laid
// out for the new shape, and the fitted picture follows.
TEST_F(ResizedWindowTest, EachSceneIsLaidOutAgainForTheNewShape) {
  ReachMenu();
  EXPECT_EQ(TileColumns(Dump()), 3);
  Run("screen 1920x1080\nwait 2\n");
  EXPECT_GE(TileColumns(Dump()), 5);
  Run("tap @Tile[1]\nwait 40\n");
  ExpectPaletteAgainstPicture(Dump(), true);
  Run("screen 540x960\nwait 2\n");
  ExpectPaletteAgainstPicture(Dump(), false);
  Run("screen 1280x720\nwait 2\n");
  ExpectPaletteAgainstPicture(Dump(), true);
  Run("tap @BackButton\nwait 40\nscreen 720x1280\nwait 2\n");
  ASSERT_EQ(SceneName(), kMenuScene);
  EXPECT_EQ(TileColumns(Dump()), 3);
}

}  // namespace
}  // namespace velmora::testing
