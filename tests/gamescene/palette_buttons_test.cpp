/*
 * Builds one-row pictures, lets the puzzle model analyse them in a small scene and checks the
 * palette buttons that come out. Tests drive the result from two sides, by clicking buttons and by
 * marking pixels as filled, then compare the selected index, the button backgrounds and the grey
 * texture, which have to agree. Boot comes first in each fixture test, since it fills the model
 * pointer and the button list the checks read. Where a test expects a finished colour's button to
 * be gone, it steps a frame before looking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/singleton_execution_manager.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/puzzle_connections.h"
#include "painting/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The two background colours must differ, because the tests tell an active button from an inactive
// one by its background alone.
constexpr Color kActive{0.2f, 0.4f, 0.9f, 1.0f};
constexpr Color kInactive{0.9f, 0.9f, 0.9f, 1.0f};

// Colours of 1/8 steps (the reduction keeps them).
const Color kA(0.25f, 0.5f, 0.75f, 1.0f);
const Color kB(0.5f, 0.25f, 0.125f, 1.0f);
const Color kC(0.75f, 0.75f, 0.25f, 1.0f);

// A picture of one row, its pixels left to right.
RasterPtr Row(const std::vector<Color>& pixels) {
  // Height 1 means pixel i of the list is column i, row 0, so tests address it as (i, 0) in the
  // textures and as numberMatrix[i][0].
  RasterPtr picture = Raster::Create(static_cast<int>(pixels.size()), 1);
  for (std::size_t x = 0; x < pixels.size(); ++x) picture->SetPixel(static_cast<int>(x), 0, pixels[x]);
  return picture;
}

// The colour as it reads back from an ARGB32 raster. With 8 bits per channel 0.5 falls between two
// steps (0.5 * 255 = 127.5), so an exact comparison with the literal would fail; sending the
// expected value through the same format rounds it alike.
Color Stored(const Color& color) {
  Raster one(1, 1, PixelFormat::ARGB32);
  one.SetPixel(0, 0, color);
  return one.GetPixel(0, 0);
}

// The game scene's puzzle model with a palette container and a button
// template (background, swatch, number), and the singletons a finished
// colour calls.
class PaletteButtonsTest : public ::testing::Test {
 protected:
  // `extra` adds objects right after the model (they start after it).
  void Boot(RasterPtr picture, std::function<void(Scene&)> extra = {}) {
    // The builder runs later, during engine.Boot, so picture and extra are captured by copy, while
    // this is captured to hand the created objects back to the fixture.
    engine.RegisterScene("SampleScene", [=, this](Scene& scene) {
      model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*model);
      model->texture = picture;
      if (extra) extra(scene);
      scene.CreateRoot("GameManager")->AddComponent<GameManager>();
      GameObject* finish = scene.CreateRoot("FinishScreen");
      // Starts hidden, so finding it active later shows that finishing the picture turned it on.
      finish->SetActive(false);
      finishScreen = finish;
      scene.CreateRoot("GameSceneManager")->AddComponent<GameSceneManager>()->finishScreen = finish;
      GameObject* content = scene.CreateRoot("Palette");
      RectTransform::Ensure(*content);
      model->colorButtonContent = content;
      // The lambda wires up one object at a time: the background sits on the button's own object,
      // swatch and number on children, and the ColorButtonUI points at the parts of that same
      // object.
      model->colorButtonTemplate = Prefab{"ColorButton", [](GameObject& o) {
                                            Image* background = o.AddComponent<Image>();
                                            Image* swatch = o.CreateChild("Swatch")->AddComponent<Image>();
                                            Text* number = o.CreateChild("Number")->AddComponent<Text>();
                                            auto* button = o.AddComponent<ColorButtonUI>();
                                            button->backgroundImage = background;
                                            button->image = swatch;
                                            button->colorNumber = number;
                                            button->activeColor = kActive;
                                            button->inactiveColor = kInactive;
                                          }};
    });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("SampleScene"));
    engine.Step(kFrame);  // the scene start sequence creates the buttons
    // Copied because the model drops finished colours from its own list. Here the positions stay
    // fixed, and an entry turns null once its button is destroyed, so buttons[2] means the same
    // button through a whole test.
    for (const Ref<ColorButtonUI>& b : model->colorButtons) buttons.push_back(b);
    engine.Step(kFrame);  // the buttons start
  }

  static bool ShowsActive(const ColorButtonUI& button) { return button.backgroundImage->color() == kActive; }
  // Skips destroyed buttons, so it can be called after a colour is finished; a result of 1 means
  // the selection is shown exactly once.
  int ActiveLooking() const {
    int n = 0;
    for (const Ref<ColorButtonUI>& b : buttons)
      if (b && ShowsActive(*b)) ++n;
    return n;
  }
  Color Grey(int x) const { return model->grayscaleTexture->GetPixel(x, 0); }

  Engine engine;
  TextureManager* model = nullptr;
  Ref<GameObject> finishScreen;
  std::vector<Ref<ColorButtonUI>> buttons;
};

TEST_F(PaletteButtonsTest, ANewPictureStartsWithTheFirstColourSelected) {
  // Five pixels give three buttons: the second A joins the first one's entry and black gets none.
  Boot(Row({kA, kB, kA, kC, Color::Black()}));
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(model->activeColorIndex, 0);
  EXPECT_TRUE(ShowsActive(*buttons[0]));
  EXPECT_FALSE(ShowsActive(*buttons[1]));
  EXPECT_FALSE(ShowsActive(*buttons[2]));
  EXPECT_EQ(buttons[1]->backgroundImage->color(), kInactive);
  // The first colour's pixels are opaque middle grey, the others their own
  // grey at half opacity, black stays black.
  EXPECT_EQ(Grey(0), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(Grey(2), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
  // Just the alpha is compared, so the zeros for red, green and blue play no part.
  EXPECT_EQ(Grey(1).a, Stored({0, 0, 0, 0.5f}).a);
  EXPECT_EQ(Grey(4), Color::Black());
}

TEST_F(PaletteButtonsTest, ButtonsFollowThePaletteWithItsEntriesColoursAndNumbers) {
  // Entries follow first appearance from left to right: C, A, B. The repeated C and A and the
  // white pixel add nothing.
  Boot(Row({kC, kA, kC, kB, Color::White(), kA}));
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_EQ(model->colorButtons.size(), 3u);
  const Color expected[] = {kC, kA, kB};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(model->colorButtons[i], buttons[i]);
    EXPECT_EQ(buttons[i]->colorData, model->colors[i]);  // the same record
    EXPECT_EQ(buttons[i]->gameObject().GetSiblingIndex(), i);
    EXPECT_EQ(buttons[i]->image->color(), expected[i]);
    // The number on the button is the number printed on its pixels.
    EXPECT_EQ(buttons[i]->colorNumber->text(), std::to_string(i + 1));
  }
  // Printed numbers are the palette index plus one: pixel 3 is B, entry 2, hence number 3.
  EXPECT_EQ(model->numberMatrix[0][0], 1);
  EXPECT_EQ(model->numberMatrix[3][0], 3);
  EXPECT_TRUE(buttons[0]->activeOnStart);
  EXPECT_FALSE(buttons[1]->activeOnStart);
  EXPECT_FALSE(buttons[2]->activeOnStart);
}

TEST_F(PaletteButtonsTest, NumbersBeyondTwoHundredFiftyFiveMatchTheirPixels) {
  // 300 colours of 1/8 steps in a row: entry 299 is number 300 everywhere.
  std::vector<Color> pixels;
  // The three channels are the base-9 digits of n, so no colour repeats. Counting from 1 leaves
  // out black, and n = 300 gives digits 3, 6, 3, or (0.375, 0.75, 0.375), far from white.
  for (int n = 1; pixels.size() < 300; ++n) pixels.emplace_back(n % 9 / 8.0f, n / 9 % 9 / 8.0f, n / 81 / 8.0f, 1.0f);
  Boot(Row(pixels));
  ASSERT_EQ(buttons.size(), 300u);
  // Entry 255 is the first whose number, 256, no longer fits in one byte.
  EXPECT_EQ(buttons[255]->colorNumber->text(), "256");
  EXPECT_EQ(model->numberMatrix[255][0], 256);
  EXPECT_EQ(buttons[299]->colorNumber->text(), "300");
  EXPECT_EQ(model->numberMatrix[299][0], 300);
}

TEST_F(PaletteButtonsTest, APaletteOfOneEntryIsActiveAndFinishingItFinishesThePicture) {
  Boot(Row({kB, Color::White(), kB}));
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(ShowsActive(*buttons[0]));
  EXPECT_EQ(model->activeColorIndex, 0);
  // One of the two B pixels is still open, so the game must not be finished yet.
  model->MarkColorAsFilled({0, 0});
  EXPECT_FALSE(GameManager::Instance()->isGameFinished);
  model->MarkColorAsFilled({2, 0});
  EXPECT_TRUE(GameManager::Instance()->isGameFinished);
  EXPECT_TRUE(finishScreen->activeSelf());
  EXPECT_TRUE(model->colorButtons.empty());
  // The model's list empties at once, but the button object is checked after a frame has passed.
  engine.Step(kFrame);
  EXPECT_EQ(buttons[0], nullptr);
}

TEST_F(PaletteButtonsTest, AnEmptyPaletteHasNoButtonsAndSelectsNothing) {
  // Created before Boot so that messages logged during start-up are captured too.
  LogCapture log;
  Boot(Row({Color::Black(), Color::White(), Color::Clear()}));
  EXPECT_TRUE(buttons.empty());
  EXPECT_EQ(model->colorButtonContent->childCount(), 0u);
  EXPECT_EQ(model->activeColorIndex, -1);
  EXPECT_EQ(model->grayscaleTexture->applyCount(), 1);  // analysis only, no highlight pass
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PaletteButtonsTest, FinishingAColourSelectsTheFirstRemainingOne) {
  Boot(Row({kA, kB, kC, kB}));
  ASSERT_EQ(buttons.size(), 3u);
  model->MarkPixelAsFilled({1, 0});
  model->MarkPixelAsFilled({3, 0});  // B is finished while A is selected
  // Finishing a colour that isn't selected removes its button but leaves the selection alone.
  EXPECT_EQ(model->activeColorIndex, 0);
  EXPECT_EQ(model->colorButtons.size(), 2u);
  model->MarkColorAsFilled({0, 0});  // A finished: C is the first left
  // The index counts palette entries, not remaining buttons: C keeps index 2 although its button
  // is now first in the list.
  EXPECT_EQ(model->activeColorIndex, 2);
  engine.Step(kFrame);
  EXPECT_EQ(buttons[0], nullptr);
  EXPECT_EQ(buttons[1], nullptr);
  ASSERT_NE(buttons[2], nullptr);
  EXPECT_TRUE(ShowsActive(*buttons[2]));
  EXPECT_EQ(Grey(2), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
}

// Calls the click handler directly with a default event, so neither screen position nor hit
// testing matters.
void Click(ColorButtonUI& button) {
  PointerEventData event;
  button.OnPointerClick(event);
}

TEST_F(PaletteButtonsTest, AClickSelectsItsColourAndDeactivatesTheActiveButton) {
  Boot(Row({kA, kB, kC}));
  Click(*buttons[2]);
  EXPECT_EQ(model->activeColorIndex, 2);
  EXPECT_TRUE(ShowsActive(*buttons[2]));
  EXPECT_FALSE(ShowsActive(*buttons[0]));
  EXPECT_EQ(ActiveLooking(), 1);
  EXPECT_EQ(Grey(2), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
  // A's pixel must lose the highlight grey when C takes over.
  EXPECT_NE(Grey(0), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
  // The active button clicked again stays active and runs its highlight again.
  const int passes = model->grayscaleTexture->applyCount();
  Click(*buttons[2]);
  EXPECT_TRUE(ShowsActive(*buttons[2]));
  EXPECT_EQ(model->grayscaleTexture->applyCount(), passes + 1);
  EXPECT_EQ(ActiveLooking(), 1);
}

TEST_F(PaletteButtonsTest, AfterAFinishedColourExactlyOneButtonShowsActive) {
  Boot(Row({kA, kB, kC, kB}));
  // Selects B first, so that the button which disappears is the active one and the active look has
  // to pass to another.
  Click(*buttons[1]);
  model->MarkColorAsFilled({1, 0});
  model->MarkColorAsFilled({3, 0});  // B finished: A, the first left, is selected
  engine.Step(kFrame);
  ASSERT_EQ(buttons[1], nullptr);
  EXPECT_EQ(model->activeColorIndex, 0);
  EXPECT_TRUE(ShowsActive(*buttons[0]));
  EXPECT_EQ(ActiveLooking(), 1);
  // A later click moves the active look along with the selection.
  Click(*buttons[2]);
  EXPECT_EQ(model->activeColorIndex, 2);
  EXPECT_FALSE(ShowsActive(*buttons[0]));
  EXPECT_TRUE(ShowsActive(*buttons[2]));
  EXPECT_EQ(ActiveLooking(), 1);
}

// Re-marks saved flags right after the scene start sequence, as the restore
// of a continued picture does, before the palette buttons start.
class RestoreAfterStart : public Component {
 public:
  // Indexed by column, then row, so a one-row picture has one inner list per pixel.
  FillMatrix flags;

 protected:
  // Runs in the first frame, after the model's own start because Boot adds this object behind it.
  void Start() override { TextureManager::Instance()->RestoreFilledPixels(flags); }
};

TEST_F(PaletteButtonsTest, AContinuedPictureWhoseFirstColourIsDoneShowsTheNextAsActive) {
  Boot(Row({kA, kB, kA, kC}), [](Scene& scene) {
    // Both A pixels were saved as filled.
    scene.CreateRoot("Restore")->AddComponent<RestoreAfterStart>()->flags = {{true}, {false}, {true}, {false}};
  });
  // A's button went during the restore; B and C are left.
  ASSERT_EQ(buttons.size(), 2u);
  // The finished colour's record stays in colors with a count of 0, which keeps the indices
  // stable: B is still entry 1 while its button is now buttons[0].
  EXPECT_EQ(model->colors[0]->count, 0);
  EXPECT_EQ(buttons[0]->colorData, model->colors[1]);
  EXPECT_EQ(model->activeColorIndex, 1);
  EXPECT_TRUE(ShowsActive(*buttons[0]));
  EXPECT_EQ(ActiveLooking(), 1);
  EXPECT_EQ(Grey(1), Stored({0.5f, 0.5f, 0.5f, 1.0f}));
  Click(*buttons[1]);
  EXPECT_FALSE(ShowsActive(*buttons[0]));
  EXPECT_TRUE(ShowsActive(*buttons[1]));
  EXPECT_EQ(ActiveLooking(), 1);
}

// Boots its own engine rather than using the fixture, whose template does carry a ColorButtonUI.
TEST(PaletteButtonTemplateTest, AButtonThatIsNotAPaletteButtonIsReported) {
  Engine engine;
  TextureManager* model = nullptr;
  engine.RegisterScene("SampleScene", [&](Scene& scene) {
    model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
    ConnectPuzzleToScene(*model);
    model->texture = Row({kA, kB});
    GameObject* content = scene.CreateRoot("Palette");
    model->colorButtonContent = content;
    model->colorButtonTemplate = Prefab{"NotAButton", [](GameObject& o) { o.AddComponent<Image>(); }};
  });
  SingletonExecutionManager::Install(engine);
  LogCapture log;
  ASSERT_TRUE(engine.Boot("SampleScene"));
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(model->colorButtons.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "makes no ColorButtonUI"));
  // Checks the container as well as the list, so an object made from the unsuitable template may
  // not stay behind in the palette.
  EXPECT_EQ(model->colorButtonContent->childCount(), 0u);
}

}  // namespace
}  // namespace velmora
