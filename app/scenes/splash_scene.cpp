/*
 * Sets up the start-up scene: first the persistent objects, then the splash picture, then the
 * manager that leads on to the menu. BuildSplashCanvas draws the puzzle mark, title and subtitle
 * under one group, so that a single layout callback can move them together. The persistent objects
 * outlive this scene, while the splash canvas is an ordinary root of it. BuildSplashScene is the
 * entry point, and the options it uses are the debug overlay flag and the time the picture was
 * already on screen.
 */
#include <algorithm>

#include "app/scenes/persistent_overlays.h"
#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "frame/adaptive_layout.h"
#include "frame/splash_screen_manager.h"
#include "platform/scene/scene.h"

namespace velmora {
namespace {

// How long the start-up scene stays before the menu loads.
constexpr float kSplashSeconds = 1.5f;

// The mark above the title: a 3 x 3 patch of picture cells, some painted,
// some still grey with their number, as in a puzzle being coloured.
void AddPuzzleMark(GameObject& parent) {
  constexpr float kCell = 132.0f;
  constexpr float kGap = 18.0f;
  // Three cells and the two gaps between them: 396 + 36 = 432 units.
  constexpr float kSide = 3.0f * kCell + 2.0f * kGap;
  constexpr Color kUnpainted{0.890f, 0.882f, 0.867f, 1.0f};
  struct Cell {
    Color color;
    const char* number;  // nullptr: painted
  };
  // clang-format off
  const Cell cells[9] = {
      {{0.980f, 0.694f, 0.627f, 1.0f}, nullptr}, {{0.996f, 0.851f, 0.541f, 1.0f}, nullptr}, {kUnpainted, "3"},
      {{0.561f, 0.800f, 0.710f, 1.0f}, nullptr}, {Theme::kAccent, nullptr},                {kUnpainted, "2"},
      {{0.757f, 0.690f, 0.918f, 1.0f}, nullptr}, {kUnpainted, "1"},                        {kUnpainted, "4"},
  };
  // clang-format on
  RectTransform& mark = Widgets::MakeRect(parent, "PuzzleMark", {kSide, kSide});
  // Centred 300 units above the middle of the group, the mark reaches from 84 to 516 above it,
  // clear of the title, whose box ends at 20.
  mark.Place({0.5f, 0.5f}, {0.0f, 300.0f}, {kSide, kSide});
  for (int i = 0; i < 9; ++i) {
    // The cells are listed row by row from the top left. Index 5 gives column 2 and row 1, placed
    // at x = 2 x 150 = 300 and y = -150: the grey cell numbered 2. Rows go down, so y is negated.
    const int column = i % 3;
    const int row = i / 3;
    Image& cell = Widgets::MakePanel(mark.gameObject(), "Cell", cells[i].color, Theme::kRadius, {kCell, kCell});
    cell.raycastTarget = false;
    cell.rectTransform().Place({0.0f, 1.0f},
                               {static_cast<float>(column) * (kCell + kGap), -static_cast<float>(row) * (kCell + kGap)},
                               {kCell, kCell});
    // The null test is what tells painted cells apart; they get no label.
    if (cells[i].number)
      Widgets::MakeLabel(cell.gameObject(), "Number", cells[i].number, Theme::kTextTitle * 0.8f, Theme::kTextMuted,
                         TextAnchor::MiddleCenter, {kCell, kCell});
  }
}

// kGroupMiddle follows from the positions used here: the mark's top is at 300 + 216 = 516 and the
// subtitle's bottom at -170 - 35 = -205, so the middle lies at about 155. Moving or resizing one
// of the parts means working it out again.
void BuildSplashCanvas(Scene& scene) {
  GameObject* canvas = scene.CreateRoot("SplashCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  // The mark, the title and the subtitle as one group around the screen's
  // centre; on a short landscape screen the group's own middle moves there.
  constexpr float kGroupMiddle = 155.0f;
  RectTransform& group = Widgets::MakeRect(*canvas, "Splash");
  group.StretchToParent();
  group.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&group)](
                                                                 const ScreenShape& shape) {
    // On a landscape screen the group goes down by 155 units, which puts its visual middle on the
    // screen's centre. Otherwise it is set back to 0, so turning the screen restores the first
    // position.
    if (rect) rect->SetAnchoredPosition({0.0f, shape.landscape ? -kGroupMiddle : 0.0f});
  };
  GameObject* root = &group.gameObject();
  AddPuzzleMark(*root);
  Text& title = Widgets::MakeLabel(*root, "Title", "Velmora", Theme::kTextDisplay, Theme::kText,
                                   TextAnchor::MiddleCenter, {900.0f, 160.0f});
  title.SetBold(true);
  title.rectTransform().Place({0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 160.0f});
  Text& subtitle = Widgets::MakeLabel(*root, "Subtitle", "Colour by number", Theme::kTextBody, Theme::kTextMuted,
                                      TextAnchor::MiddleCenter, {900.0f, 70.0f});
  subtitle.rectTransform().Place({0.5f, 0.5f}, {0.0f, -170.0f}, {900.0f, 70.0f});
}

}  // namespace

// The debug overlay is built whether or not it is wanted; the flag passed in decides if it shows
// lines.
void BuildSplashScene(Scene& scene, const SceneOptions& options) {
  PersistentOverlays::BuildStorage(scene);
  PersistentOverlays::BuildAds(scene);
  PersistentOverlays::BuildLoadingCanvas(scene);
  PersistentOverlays::BuildDebugOverlay(scene, options.debugOverlay);
  BuildSplashCanvas(scene);
  SplashScreenManager* manager = scene.CreateRoot("SplashScreenManager")->AddComponent<SplashScreenManager>();
  manager->nextSceneName = kMenuScene;
  // If the picture was already up for 0.5 seconds, 1.0 is left of the 1.5. After 2 seconds the
  // difference would be negative, and the lower bound makes it 0.
  manager->loadSceneBackupDelay = std::max(0.0f, kSplashSeconds - options.splashShownBefore);
  manager->DontLoadScene = false;
}

}  // namespace velmora
