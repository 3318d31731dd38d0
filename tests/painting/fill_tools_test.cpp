/*
 * Runs the two fill tools and their refills through a real engine, from a start-up scene with
 * storage and ads into a game scene. Boot loads the stock from the settings; arming a tool
 * replaces the controller's draw action, and running that action changes the fill matrix, the
 * coloured texture, the stock, its label and the stored value together. Refills go through a fake
 * video network whose reward takes effect in the next frame. Settings that a test depends on must
 * be written before Boot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/palete_tabs.h"
#include "frame/singleton_execution_manager.h"
#include "frame/toggle_button.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/puzzle_connections.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "painting/refill_popups.h"
#include "painting/tool_toggle.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/device/rewarded_video_fake.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/font.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Colours that the colour reduction keeps as they are.
const Color kA(0.25f, 0.5f, 0.75f, 1.0f);
const Color kB(0.5f, 0.25f, 0.125f, 1.0f);

// The y axis points up: in a picture of four rows, y = 4 lies just above the top one.
RasterPtr MakePicture(int width, int height, const std::function<Color(int, int)>& colorAt) {
  RasterPtr picture = Raster::Create(width, height, PixelFormat::RGBA32);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) picture->SetPixel(x, y, colorAt(x, y));
  return picture;
}

// A picture of a single colour has one palette entry and is one connected area, so a flood fill
// from any pixel can reach all the others.
RasterPtr Plain(int side) {
  return MakePicture(side, side, [](int, int) { return kA; });
}

// The component is added while its object is still active, and the object is hidden afterwards, so
// a test can watch the popup become visible. The scene owns the popup; the returned pointer is
// valid as long as the scene is loaded.
template <typename T>
T* AddHiddenPopup(Scene& scene, const char* name) {
  GameObject* root = scene.CreateRoot(name);
  T* popup = root->AddComponent<T>();
  root->SetActive(false);
  return popup;
}

// The app from its start-up scene (storage and the ad manager on a fake
// network) into a game scene holding the puzzle model, the tool stock and
// its labels, painting, both tool buttons, both refill popups and the info box.
class FillToolsTest : public ::testing::Test {
 protected:
  // The data folder is redirected here rather than in Boot, because tests write settings before
  // they boot. The active toggles are static and outlive a fixture, so they are cleared to keep
  // one test's buttons out of the next.
  FillToolsTest() {
    Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
    DataFolder::Override(folder_.path());
    ToggleButton::currentActives.reset();
  }
  // The engine goes first, so whatever its scenes do on shutdown still finds the temporary data
  // folder. The override is lifted next, and folder_ is destroyed last, once this body has
  // finished.
  ~FillToolsTest() override {
    engine.reset();
    ToggleButton::currentActives.reset();
    DataFolder::ClearOverride();
  }

  // The order matters: the picture is stored before the game scene is built from it, the video
  // network is provided before the ad manager's scene starts, and the palette buttons come last
  // because they need the model's finished colour list.
  void Boot(RasterPtr picture) {
    picture_ = std::move(picture);
    engine = std::make_unique<Engine>();
    engine->services().Provide<RewardedVideoNetwork>(network_);
    engine->RegisterScene("SplashScene", [](Scene& scene) {
      scene.CreateRoot("PersistentData")->AddComponent<PersistentData>();
      scene.CreateRoot("AdManager")->AddComponent<AdManager>();
    });
    engine->RegisterScene("SampleScene", [this](Scene& scene) { BuildGameScene(scene); });
    SingletonExecutionManager::Install(*engine);
    ASSERT_TRUE(engine->Boot("SplashScene"));
    // A requested scene is swapped in at the end of a frame, so the second frame gives the new
    // scene a step of its own. The same holds after LoadScene below.
    Frame(2);
    engine->LoadScene("SampleScene");
    Frame(2);
    // These pointers belong to the game scene and must not be used after another scene has
    // replaced it.
    model = TextureManager::Instance();
    game = GameManager::Instance();
    draw = DrawController::Instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(draw, nullptr);
    CreateButtons();
  }

  // One palette button per entry, the first one selected.
  void CreateButtons() {
    // Buttons are registered in the order of the entries, so front() belongs to entry 0 and back()
    // to the last colour. Activating the first one selects its colour, which flood fill requires
    // of the tapped pixel.
    GameObject* content = engine->CreateObject("Palette");
    for (const ColorDataPtr& entry : model->colors) {
      auto* button = content->CreateChild("ColorButton")->AddComponent<ColorButtonUI>();
      button->colorData = entry;
      model->colorButtons.push_back(button);
    }
    // The guard covers a picture that produced no palette entries, where front() would be
    // undefined.
    if (!model->colorButtons.empty()) model->colorButtons.front()->OnActivate();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }

  // Counts over the whole fill matrix, so a test notices pixels painted outside the area it
  // expects.
  int FilledCount() const {
    int filled = 0;
    for (const auto& column : model->fillMatrix) filled += static_cast<int>(std::count(column.begin(), column.end(), true));
    return filled;
  }
  bool Filled(int x, int y) const { return model->fillMatrix[x][y]; }
  // A null popup counts as not shown.
  bool Shown(const Component* popup) const { return popup && popup->gameObject().activeSelf(); }
  // The box breaks its text into lines, so line breaks are turned back into spaces before the
  // comparison. A hidden or absent box gives false, even if it still holds the text from earlier.
  bool InfoShows(const std::string& message) const {
    InfoBox* box = InfoBox::Instance();
    if (!box || !box->gameObject().activeSelf() || !box->infoText) return false;
    std::string shown = box->infoText->text();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return shown == message;
  }
  Color ColoredAt(int x, int y) const { return model->coloredTexture->GetPixel(x, y); }
  // The pixel's true colour as the coloured layer stores it, in bytes.
  Color TrueAt(int x, int y) const {
    // Using the texture's own format gives the expected colour the same rounding as the painted
    // one.
    Raster one(1, 1, model->coloredTexture->format());
    one.SetPixel(0, 0, model->GetTrueColorAtPixel({x, y}));
    return one.GetPixel(0, 0);
  }

  std::unique_ptr<Engine> engine;
  // Shared with the engine's services, so the test and the ad manager act on the same fake
  // network.
  std::shared_ptr<FakeRewardedVideoNetwork> network_ = std::make_shared<FakeRewardedVideoNetwork>();
  // Refers into network_, which therefore has to be declared first: members are initialised in the
  // order of their declaration.
  FakeRewardedVideo& video = network_->video;
  // Null until Boot has loaded the game scene.
  TextureManager* model = nullptr;
  GameManager* game = nullptr;
  DrawController* draw = nullptr;
  Text* floodLabel = nullptr;
  Text* magicLabel = nullptr;
  GetFloodFillPopup* floodPopup = nullptr;
  GetMagicFillPopup* magicPopup = nullptr;
  ToolToggle* floodButton = nullptr;
  ToolToggle* magicButton = nullptr;
  PaleteTabs* paletteTab = nullptr;

 private:
  // Called by the engine when the game scene loads, not by the tests. It stores the widgets it
  // creates in the fixture's members, so those are valid only after Boot.
  void BuildGameScene(Scene& scene) {
    TextureManager* puzzle = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
    ConnectPuzzleToScene(*puzzle);
    puzzle->texture = picture_;
    puzzle->colorReduceFactor = 8.0f;
    puzzle->blackAndWhiteTexImage = scene.CreateRoot("Picture")->AddComponent<Image>();
    puzzle->grayscaleImage = scene.CreateRoot("GreyLayer")->AddComponent<Image>();
    puzzle->coloredImage = scene.CreateRoot("ColouredLayer")->AddComponent<Image>();
    GameManager* stock = scene.CreateRoot("GameManager")->AddComponent<GameManager>();
    floodLabel = scene.CreateRoot("FloodFillCount")->AddComponent<Text>();
    magicLabel = scene.CreateRoot("MagicFillCount")->AddComponent<Text>();
    // Connects the labels to the stock, so the tests can check the number a player sees together
    // with the count itself.
    stock->floodFillText = floodLabel;
    stock->magicFillText = magicLabel;
    scene.CreateRoot("DrawController")->AddComponent<DrawController>();
    floodButton = AddToolButton(scene, "FloodFillButton");
    magicButton = AddToolButton(scene, "MagicFillButton");
    GameObject* tabObject = scene.CreateRoot("PaletteTab");
    tabObject->AddComponent<Image>();
    paletteTab = tabObject->AddComponent<PaleteTabs>();
    paletteTab->ID = "PaletteTabs";
    floodPopup = AddHiddenPopup<GetFloodFillPopup>(scene, "GetFloodFillPopup");
    magicPopup = AddHiddenPopup<GetMagicFillPopup>(scene, "GetMagicFillPopup");
    InfoBox* box = AddHiddenPopup<InfoBox>(scene, "InfoBox");
    box->infoText = box->gameObject().CreateChild("Message")->AddComponent<Text>();
  }

  // Both tool buttons join the same toggle group. The tool field keeps its default here; the test
  // for putting a tool down sets it itself.
  static ToolToggle* AddToolButton(Scene& scene, const char* name) {
    GameObject* object = scene.CreateRoot(name);
    Image* image = object->AddComponent<Image>();
    ToolToggle* toggle = object->AddComponent<ToolToggle>();
    toggle->ID = ToolToggle::kGroup;
    toggle->image = image;
    // Active and inactive tints differ clearly, so the image colour tells a test whether the
    // button is on.
    toggle->activeColor = kB;
    toggle->inactiveColor = Color::White();
    return toggle;
  }

  testing::TempDir folder_;
  RasterPtr picture_;
};

// --- stock ---

TEST_F(FillToolsTest, StockComesFromStorageWithFiveWhenNothingIsStored) {
  // Only one of the two keys is written, so the test covers a stored value and the default of 5
  // side by side.
  Settings::SetInt("FloodFill", 2);
  Boot(Plain(4));
  EXPECT_EQ(game->floodFillCount, 2);
  EXPECT_EQ(game->magicFillCount, 5);
  EXPECT_EQ(floodLabel->text(), "2");
  EXPECT_EQ(magicLabel->text(), "5");
}

TEST_F(FillToolsTest, TakingAUnitShowsAndStoresItUntilTheStockIsEmpty) {
  Settings::SetInt("FloodFill", 1);
  Settings::SetInt("MagicFill", 0);
  Boot(Plain(4));
  // The one unit is taken and the new count is stored straight away. The second attempt returns
  // false and leaves the count at 0 instead of going negative.
  EXPECT_TRUE(game->TakeFloodFill());
  EXPECT_EQ(game->floodFillCount, 0);
  EXPECT_EQ(floodLabel->text(), "0");
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Settings::GetInt("FloodFill", -1), 0);
  EXPECT_FALSE(game->TakeFloodFill());
  EXPECT_EQ(game->floodFillCount, 0);
  EXPECT_FALSE(game->TakeMagicFill());
  EXPECT_EQ(game->magicFillCount, 0);
  EXPECT_EQ(Settings::GetInt("MagicFill", -1), 0);
}

// --- arming ---

TEST_F(FillToolsTest, EmptyStockOpensTheRefillPopupAndLeavesPaintingArmed) {
  Settings::SetInt("FloodFill", 0);
  Settings::SetInt("MagicFill", 0);
  Boot(Plain(4));
  // With nothing in stock the request ends in the popup and the draw action is left alone, which
  // the direct call further down confirms by painting a pixel.
  draw->ActivateFloodFill();
  EXPECT_TRUE(Shown(floodPopup));
  EXPECT_FALSE(Shown(magicPopup));
  EXPECT_FALSE(draw->specialAction);
  draw->ActivateDropBomb();
  EXPECT_TRUE(Shown(magicPopup));
  EXPECT_FALSE(draw->specialAction);
  // A tap still paints: the draw action is plain painting.
  draw->drawAction({0, 0});
  EXPECT_TRUE(Filled(0, 0));
}

TEST_F(FillToolsTest, ArmingTakesNoUnitAndTheLatestToolWins) {
  Boot(MakePicture(4, 4, [](int x, int) { return x < 2 ? kA : kB; }));
  draw->ActivateFloodFill();
  EXPECT_TRUE(draw->specialAction);
  // Arming is free; a unit is taken when the tool actually paints, as the magic count below shows.
  EXPECT_EQ(game->floodFillCount, 5);
  draw->ActivateDropBomb();  // replaces flood fill
  // On a 4 x 4 picture the disc at the corner still covers the tapped pixel, so this use paints
  // something and costs one unit.
  draw->drawAction({0, 0});
  EXPECT_EQ(game->magicFillCount, 4);
  EXPECT_EQ(game->floodFillCount, 5);
  EXPECT_TRUE(draw->specialAction) << "a tool stays armed after each use";
}

TEST_F(FillToolsTest, ResetDrawActionTintsTheToolButtonsOffAndPaintsAgain) {
  Boot(Plain(4));
  PointerEventData click;
  // Switches the button's tint on first, so the later check for white proves that the reset turned
  // it off.
  floodButton->OnPointerClick(click);
  ASSERT_TRUE(ApproximatelyEqual(floodButton->image->color(), kB));
  draw->ActivateFloodFill();
  draw->ResetDrawAction();
  EXPECT_TRUE(ApproximatelyEqual(floodButton->image->color(), Color::White()));
  EXPECT_FALSE(draw->specialAction);
  draw->drawAction({1, 1});
  EXPECT_TRUE(Filled(1, 1));
  // The tool was armed and put down without being used, so the stock is untouched.
  EXPECT_EQ(game->floodFillCount, 5);
}

TEST_F(FillToolsTest, APaletteTabBecomingActiveSwitchesTheArmedToolOff) {
  Boot(Plain(4));
  PointerEventData click;
  magicButton->OnPointerClick(click);
  draw->ActivateDropBomb();
  ASSERT_TRUE(draw->specialAction);
  // The tab is not one of the tool buttons, so this checks that the change of tab reaches the
  // controller as well as the button's tint.
  paletteTab->OnPointerClick(click);
  EXPECT_FALSE(draw->specialAction);
  EXPECT_TRUE(ApproximatelyEqual(magicButton->image->color(), Color::White()));
  draw->drawAction({2, 2});
  EXPECT_EQ(game->magicFillCount, 5);
  EXPECT_TRUE(Filled(2, 2));
}

// --- flood fill ---

TEST_F(FillToolsTest, FloodFillPaintsOnlyTheConnectedAreaOfTheTappedNumber) {
  // Two areas of A split by a column of B; B is the selected colour's
  // neighbour, A is not selected first.
  Boot(MakePicture(5, 3, [](int x, int) { return x == 2 ? kB : kA; }));
  const int appliesBefore = model->coloredTexture->applyCount();
  // Columns 0 and 1 are filled. Columns 3 and 4 carry the same number, but column 2 cuts them off,
  // so they stay empty.
  draw->FloodFill({0, 1});
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(Filled(x, y), x < 2) << x << ", " << y;
      if (x < 2) {
        EXPECT_TRUE(ApproximatelyEqual(ColoredAt(x, y), TrueAt(x, y))) << x << ", " << y;
      }
    }
  // The whole area goes up in a single upload and is visible without another frame. Its size does
  // not affect the price, which is one unit.
  EXPECT_EQ(model->coloredTexture->applyCount(), appliesBefore + 1);
  EXPECT_EQ(game->floodFillCount, 4);
  EXPECT_EQ(Settings::GetInt("FloodFill", -1), 4);
}

TEST_F(FillToolsTest, FloodFillOnAnotherColourPaintsNothingCostsNothingAndSaysWhy) {
  Boot(MakePicture(4, 4, [](int x, int) { return x < 2 ? kA : kB; }));
  const int32_t selected = model->activeColorIndex;
  // Numbers in the matrix start at 1 and palette indexes at 0, hence the subtraction. If the
  // corner (0, 0) has the selected colour, (3, 3) in the other half is used, so the test does not
  // depend on which colour is listed first.
  const PixelPosition other = model->numberMatrix[0][0] - 1 == selected ? PixelPosition{3, 3} : PixelPosition{0, 0};
  std::vector<PixelPosition> marked;
  draw->OnWrongColor.Subscribe([&](PixelPosition p) { marked.push_back(p); });
  draw->FloodFill(other);
  EXPECT_EQ(FilledCount(), 0);
  EXPECT_EQ(game->floodFillCount, 5);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].x, other.x);
  EXPECT_EQ(marked[0].y, other.y);
}

TEST_F(FillToolsTest, FloodFillThatPaintsNothingCostsNothing) {
  Boot(MakePicture(4, 4, [](int x, int y) { return x == 3 && y == 3 ? Color::Black() : kA; }));
  // Fills one pixel in advance, so the expected count throughout the cases is 1, not 0.
  draw->DrawSprite({1, 1});  // already filled
  const int filledBefore = FilledCount();
  struct Case {
    PixelPosition pixel;
    const char* what;
  };
  const Case cases[] = {{{1, 1}, "a filled pixel"}, {{-1, 2}, "left of the picture"}, {{2, 4}, "above the picture"},
                        {{3, 3}, "a pixel without a number"}};
  const int32_t stock = game->floodFillCount;
  for (const Case& c : cases) {
    draw->FloodFill(c.pixel);
    EXPECT_EQ(game->floodFillCount, stock) << c.what;
    // The key is still absent after each case: the stock is written when a unit is taken, not on
    // every attempt.
    EXPECT_EQ(Settings::GetInt("FloodFill", -1), -1) << c.what << ": nothing stored";
    EXPECT_EQ(FilledCount(), filledBefore) << c.what;
  }
}

TEST_F(FillToolsTest, MagicFillOverADiscWithNothingLeftToPaintCostsNothing) {
  Boot(MakePicture(8, 8, [](int x, int y) { return x < 4 && y < 4 ? Color::Black() : kA; }));
  draw->DropBomb({2, 2});  // the disc holds only black, unnumbered pixels
  EXPECT_EQ(game->magicFillCount, 5);
  // This disc lies fully in the coloured part and paints new pixels, so it costs a unit. The same
  // tap repeated below finds all of them filled and costs nothing.
  draw->DropBomb({6, 6});
  EXPECT_EQ(game->magicFillCount, 4);
  const int filled = FilledCount();
  draw->DropBomb({6, 6});  // everything there is painted now
  EXPECT_EQ(game->magicFillCount, 4);
  EXPECT_EQ(FilledCount(), filled);
}

TEST_F(FillToolsTest, TappingTheArmedToolsButtonAgainPutsItDown) {
  Boot(Plain(4));
  // The button has to know which tool it stands for, otherwise a second click could not be matched
  // with the armed tool.
  floodButton->tool = FillTool::Flood;
  PointerEventData click;
  draw->ActivateFloodFill();  // the button's action runs before its group click
  floodButton->OnPointerClick(click);
  EXPECT_EQ(draw->armedTool(), FillTool::Flood);
  EXPECT_TRUE(ApproximatelyEqual(floodButton->image->color(), kB));
  // Repeats the same pair of calls, arm and then click. This time the click finds its button
  // already active and puts the tool down.
  draw->ActivateFloodFill();
  floodButton->OnPointerClick(click);
  EXPECT_EQ(draw->armedTool(), FillTool::None);
  EXPECT_FALSE(draw->specialAction);
  EXPECT_TRUE(ApproximatelyEqual(floodButton->image->color(), Color::White())) << "the button shows the tool down";
  draw->drawAction({1, 1});
  EXPECT_TRUE(Filled(1, 1));
  EXPECT_EQ(game->floodFillCount, 5);
}

TEST_F(FillToolsTest, PickingAPaletteColourPutsTheArmedToolDown) {
  Boot(MakePicture(4, 4, [](int x, int) { return x < 2 ? kA : kB; }));
  draw->ActivateDropBomb();
  ASSERT_EQ(draw->armedTool(), FillTool::Magic);
  PointerEventData click;
  // Boot selected the first colour, so clicking the last button is a real change of colour.
  model->colorButtons.back()->OnPointerClick(click);
  EXPECT_EQ(draw->armedTool(), FillTool::None);
  EXPECT_EQ(model->activeColorIndex, model->colorButtons.back()->colorData->index);
}

TEST_F(FillToolsTest, DecliningTheRefillOfAnEmptyArmedToolPutsItDown) {
  Settings::SetInt("FloodFill", 1);
  Boot(MakePicture(4, 4, [](int x, int) { return x < 2 ? kA : kB; }));
  draw->ActivateFloodFill();
  // Fills the left half, which finishes the first colour and moves the selection to the second.
  // That is why the taps on the right half below are on the selected colour.
  draw->drawAction({0, 0});  // the last unit
  draw->drawAction({3, 0});  // nothing left: the popup
  ASSERT_TRUE(Shown(floodPopup));
  // Declining has to disarm the tool too. If it stayed armed with an empty stock, each further tap
  // would open the popup again instead of painting.
  floodPopup->Decline();
  EXPECT_FALSE(Shown(floodPopup));
  EXPECT_EQ(draw->armedTool(), FillTool::None);
  draw->drawAction({3, 1});
  EXPECT_FALSE(Shown(floodPopup)) << "a tap paints again instead of asking";
  EXPECT_TRUE(Filled(3, 1));
}

// One square, single-coloured picture: its side, the pixels a fill from the centre paints, and
// whether the fill reports that its budget ran out.
struct BudgetCase {
  int side;
  int filled;
  bool logsWrong;
};

class FloodFillBudgetTest : public FillToolsTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(FloodFillBudgetTest, FillsUpToItsBudgetAndSaysSoWhenItRunsOut) {
  const BudgetCase c = GetParam();
  Boot(Plain(c.side));
  // Starts after Boot, so a message logged during start-up cannot be mistaken for one from the
  // fill.
  LogCapture log;
  draw->FloodFill({c.side / 2, c.side / 2});
  EXPECT_EQ(FilledCount(), c.filled);
  EXPECT_EQ(log.Contains(LogLevel::Error, "Wrong"), c.logsWrong);
}

// The 10 x 10 area fits easily. At 50 x 50 all 2500 pixels are painted, yet the budget still runs
// out and is logged; at 100 x 100 the fill stops at 4950 of 10000.
INSTANTIATE_TEST_SUITE_P(Areas, FloodFillBudgetTest,
                         ::testing::Values(BudgetCase{10, 100, false}, BudgetCase{50, 2500, true},
                                           BudgetCase{100, 4950, true}));

TEST_F(FillToolsTest, ArmedFloodFillWithEmptyStockOpensThePopupAndPaintsNothing) {
  Settings::SetInt("FloodFill", 1);
  Boot(MakePicture(4, 4, [](int x, int) { return x < 2 ? kA : kB; }));
  draw->ActivateFloodFill();
  // Paints the 4 x 2 pixels of the left half with the last unit. The popup does not open yet; it
  // takes the next tap, which finds the stock empty.
  draw->drawAction({0, 0});
  EXPECT_EQ(FilledCount(), 8);
  EXPECT_EQ(floodLabel->text(), "0");
  EXPECT_EQ(Settings::GetInt("FloodFill", -1), 0);
  EXPECT_FALSE(Shown(floodPopup));
  draw->drawAction({3, 0});
  EXPECT_TRUE(Shown(floodPopup));
  EXPECT_EQ(FilledCount(), 8);
  EXPECT_TRUE(draw->specialAction) << "the empty tool stays armed";
}

// --- magic fill ---

struct DiscCase {
  // Side of the square picture; the size of the disc follows from it.
  int side;
  PixelPosition tap;
  // Pixels of the disc that lie inside the picture.
  int covered;
};

class MagicFillDiscTest : public FillToolsTest, public ::testing::WithParamInterface<DiscCase> {};

TEST_P(MagicFillDiscTest, RevealsTheDiscInsideThePicture) {
  const DiscCase c = GetParam();
  // Two colours, so one disc never finishes the picture.
  Boot(MakePicture(c.side, c.side, [](int x, int y) { return (x + y) % 2 ? kA : kB; }));
  // The tapped disc covers both colours of the chequered picture and reveals them all, so unlike
  // flood fill this tool does not depend on the selected colour.
  draw->DropBomb(c.tap);
  EXPECT_EQ(FilledCount(), c.covered);
  EXPECT_EQ(game->magicFillCount, c.covered > 0 ? 4 : 5) << "a disc that paints nothing costs nothing";
}

// The counts fit a radius of a quarter of the side, rounded down. For side 16 it is 4, and the
// columns from the centre outwards have half heights 4, 3, 3, 2, giving 8 + 2 x (6 + 6 + 4) = 40.
// At (0, 0) a quarter remains, 4 + 3 + 3 + 2 = 12. Side 3 has radius 0 and covers nothing.
INSTANTIATE_TEST_SUITE_P(Discs, MagicFillDiscTest,
                         ::testing::Values(DiscCase{16, {8, 8}, 40}, DiscCase{32, {16, 16}, 180},
                                           DiscCase{64, {32, 32}, 764}, DiscCase{16, {0, 0}, 12},
                                           DiscCase{16, {15, 15}, 16}, DiscCase{3, {1, 1}, 0}));

TEST_F(FillToolsTest, MagicFillCoversTheHalfOpenDiscInTrueColours) {
  Boot(MakePicture(8, 8, [](int x, int y) { return (x + y) % 2 ? kA : kB; }));
  draw->DrawSprite({4, 4});  // an already filled pixel is painted again
  draw->DropBomb({4, 4});
  // With radius 2 each column runs from -h up to h - 1, where h is the half height rounded down:
  // column 0 has h = 2 and covers -2 to 1, columns -1 and 1 have h = 1 and cover -1 to 0, and
  // columns -2 and 2 have h = 0 and are empty.
  const PixelPosition offsets[] = {{-1, -1}, {-1, 0}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}};
  EXPECT_EQ(FilledCount(), 8);
  for (PixelPosition o : offsets) {
    EXPECT_TRUE(Filled(4 + o.x, 4 + o.y)) << o.x << ", " << o.y;
    EXPECT_TRUE(ApproximatelyEqual(ColoredAt(4 + o.x, 4 + o.y), TrueAt(4 + o.x, 4 + o.y))) << o.x << ", " << o.y;
  }
}

// --- refills ---

TEST_F(FillToolsTest, WatchedVideoAddsOneUnitStoresItHidesThePopupAndSaysSo) {
  Settings::SetInt("FloodFill", 0);
  Boot(Plain(4));
  draw->ActivateFloodFill();
  ASSERT_TRUE(Shown(floodPopup));
  // Makes a video available; without it WatchAd would report that no ad is ready.
  video.loaded = true;
  floodPopup->WatchAd();
  EXPECT_TRUE(Shown(floodPopup)) << "the popup stays open while the video plays";
  video.Reward();
  video.Close();
  EXPECT_EQ(game->floodFillCount, 0) << "the reward ran inside the notification";
  // The reward is handed over in the ad manager's frame step, so the stock, the label, the popup
  // and the stored value all change in this one frame.
  Frame();
  EXPECT_EQ(game->floodFillCount, 1);
  EXPECT_EQ(floodLabel->text(), "1");
  EXPECT_FALSE(Shown(floodPopup));
  EXPECT_TRUE(InfoShows(InfoMessages::kFloodFillAdded));
  EXPECT_EQ(Settings::GetInt("FloodFill", -1), 1) << "the refill is stored at once";
  // Further frames must not grant the same reward a second time.
  Frame(3);
  EXPECT_EQ(game->floodFillCount, 1);
}

TEST_F(FillToolsTest, MagicRefillAddsToTheMagicStock) {
  Settings::SetInt("MagicFill", 0);
  Boot(Plain(4));
  video.loaded = true;
  magicPopup->ShowPopup();
  magicPopup->WatchAd();
  // The video is not closed here: the reward alone is enough for the unit to be added.
  video.Reward();
  Frame();
  EXPECT_EQ(game->magicFillCount, 1);
  EXPECT_EQ(magicLabel->text(), "1");
  EXPECT_EQ(game->floodFillCount, 5);
  EXPECT_FALSE(Shown(magicPopup));
  EXPECT_TRUE(InfoShows(InfoMessages::kMagicFillAdded));
}

TEST_F(FillToolsTest, ARefillEarnedAfterTheSceneClosedStillReachesStorage) {
  Settings::SetInt("MagicFill", 0);
  Boot(Plain(4));
  video.loaded = true;
  magicPopup->ShowPopup();
  magicPopup->WatchAd();
  // An empty scene replaces the game scene while the video is still running, so the popup and the
  // stock that asked for the refill are gone when the reward arrives.
  engine->RegisterScene("OtherScene", [](Scene&) {});
  engine->LoadScene("OtherScene");
  Frame(2);
  ASSERT_EQ(GameManager::Instance(), nullptr);
  // With no stock object left to add to, the unit has to go straight into the stored value, 0 + 1
  // = 1.
  video.Reward();
  Frame();
  EXPECT_EQ(Settings::GetInt("MagicFill", -1), 1);
}

TEST_F(FillToolsTest, NoVideoOrAnUnfinishedOneGrantsNothingAndKeepsThePopupOpen) {
  Settings::SetInt("FloodFill", 0);
  Boot(Plain(4));
  floodPopup->ShowPopup();
  floodPopup->WatchAd();  // nothing loaded
  EXPECT_TRUE(InfoShows(InfoMessages::kAdNotReady));
  // Hides the first message, so the final check looks at what the unfinished video causes and not
  // at text left over from the first attempt.
  InfoBox::Instance()->HidePopup();
  video.loaded = true;
  floodPopup->WatchAd();
  // Closing without a reward ends the video with nothing earned; the two frames after it give a
  // wrongly queued reward the chance to show up.
  video.Close();  // closed before the reward
  Frame(2);
  EXPECT_EQ(game->floodFillCount, 0);
  EXPECT_TRUE(Shown(floodPopup));
  EXPECT_FALSE(InfoShows(InfoMessages::kFloodFillAdded));
}

}  // namespace
}  // namespace velmora
