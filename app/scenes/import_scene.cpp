/*
 * Builds the photo import editor: a card with the chosen photo, a preview of the puzzle, two
 * sliders and a play button. Construction creates the controller first, hands it each widget it
 * has to read or update, and routes clicks and slider changes back to it through a checked Ref.
 * Positions are kept apart from construction: one layout function places the card and its parts
 * for the current screen shape, and an AdaptiveLayout on the card calls it. The controller and the
 * widgets therefore share the start values and sizes defined at the top.
 */
#include <string>
#include <vector>

#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "frame/adaptive_layout.h"
#include "import/create_import_scene_controller.h"
#include "import/crop_frame_view.h"
#include "platform/scene/scene.h"

namespace velmora {
namespace {

// The grid sizes and colour counts the editor offers, smallest first; 0 is
// the levels reduction with kColorLevels steps per channel.
const std::vector<int32_t> kGridSizes{16, 24, 32, 48, 64, 96, 128};
// The 0 comes last although it is the smallest number: four steps on each of three channels allow
// up to 4 * 4 * 4 = 64 colours, more than the 48 before it.
const std::vector<int32_t> kColourCounts{8, 12, 16, 24, 32, 48, 0};
// Both start values have to be entries of their lists; each is the third one.
constexpr int32_t kStartGrid = 32;
constexpr int32_t kStartColours = 16;
constexpr float kColorLevels = 4.0f;

constexpr Vector2 kCardSize{1000.0f, 1640.0f};
constexpr Vector2 kCropArea{920.0f, 460.0f};
constexpr float kPreview = 600.0f;
constexpr float kSliderWidth = 660.0f;
constexpr float kSliderHeight = 96.0f;

// On a landscape screen the editor is a wide card: the photo and the
// settings at the left, the preview and the play button at the right.
constexpr Vector2 kWideCardSize{1760.0f, 860.0f};
// Taken from the portrait card but used in both shapes, so the slider rows keep their width when
// the screen turns.
constexpr float kRowWidth = kCardSize.x - 2.0f * SceneKit::kMargin;

// The editor's parts that move when the screen turns, placed by their
// top edges from the card's top (x from the card's centre).
struct EditorParts {
  Ref<RectTransform> card, photo, preview, settings, cells, colours, play;
};

void LayOutEditor(const EditorParts& parts, const ScreenShape& shape) {
  // The parts are placed together or not at all; one that is gone skips the whole layout.
  if (!parts.card || !parts.photo || !parts.preview || !parts.settings || !parts.cells || !parts.colours ||
      !parts.play)
    return;
  const Vector2 size = shape.landscape ? kWideCardSize : kCardSize;
  // Half the top bar's height downwards centres the card in the space the bar leaves free; the 10
  // lifts it slightly.
  parts.card->Place({0.5f, 0.5f}, {0.0f, -SceneKit::kTopBarHeight / 2.0f + 10.0f}, size);
  // Whatever the shape, the card shrinks to fit below the top bar.
  SceneKit::FitOnScreen(*parts.card, size, shape, SceneKit::kTopBarHeight);
  const auto place = [](RectTransform& rect, float x, float top, Vector2 extent) {
    rect.Place({0.5f, 1.0f}, {x, -top}, extent);
  };
  const Vector2 row{kRowWidth, kSliderHeight};
  const Vector2 playSize{480.0f, Theme::kButtonHeight};
  if (shape.landscape) {
    // The margin cancels out here: -880 + kMargin + (1000 - 2 * kMargin) / 2 = -380, so the 920
    // wide photo spans -840 to 80.
    const float left = -size.x * 0.5f + SceneKit::kMargin + kRowWidth * 0.5f;
    const float right = size.x * 0.5f - SceneKit::kMargin - kPreview * 0.5f;
    place(*parts.photo, left, 40.0f, kCropArea);
    place(*parts.settings, left, 540.0f, {kRowWidth, 70.0f});
    place(*parts.cells, left, 630.0f, row);
    place(*parts.colours, left, 740.0f, row);
    place(*parts.preview, right, 40.0f, {kPreview, kPreview});
    place(*parts.play, right, 690.0f, playSize);
  } else {
    // Each top must clear the part above: the photo ends at 24 + 460 = 484, the preview at 500 +
    // 600 = 1100, the settings at 1185 and the cells row at 1296. A changed height means moving
    // every top below it.
    place(*parts.photo, 0.0f, 24.0f, kCropArea);
    place(*parts.preview, 0.0f, 500.0f, {kPreview, kPreview});
    place(*parts.settings, 0.0f, 1115.0f, {kRowWidth, 70.0f});
    place(*parts.cells, 0.0f, 1200.0f, row);
    place(*parts.colours, 0.0f, 1320.0f, row);
    // Measured from the card's lower edge, leaving 30 units under the button.
    place(*parts.play, 0.0f, size.y - 30.0f - playSize.y, playSize);
  }
}

// A caption on the left and a slider on the right; LayOutEditor places the row.
Slider& AddSliderRow(GameObject& card, const std::string& name, const std::string& caption, std::size_t positions) {
  RectTransform& row = Widgets::MakeRect(card, name + "Row", {kRowWidth, kSliderHeight});
  Text& label = Widgets::MakeLabel(row.gameObject(), name + "Caption", caption, Theme::kTextBody, Theme::kTextMuted,
                                   TextAnchor::MiddleLeft, {240.0f, kSliderHeight});
  label.rectTransform().Place({0.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, kSliderHeight});
  // The value is a position in the list, not a cell or colour count: seven entries give a range of
  // 1 to 7.
  Slider& slider = Widgets::MakeSlider(row.gameObject(), name, 1.0f, static_cast<float>(positions), true,
                                       {kSliderWidth, kSliderHeight});
  RectTransform::Of(slider.gameObject())->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {kSliderWidth, kSliderHeight});
  return slider;
}

}  // namespace

void BuildImportScene(Scene& scene, const SceneOptions& options) {
  auto* editor = scene.CreateRoot("CreateImportSceneController")->AddComponent<CreateImportSceneController>();
  editor->dificultyResolutions = kGridSizes;
  editor->colourCounts = kColourCounts;
  editor->startResolution = kStartGrid;
  editor->startColours = kStartColours;
  editor->colorReduceFactor = kColorLevels;
  editor->cropArea = kCropArea;
  editor->backgroundPreviews = options.backgroundWork;
  // Callbacks capture this Ref and test it, so an event that arrives after the controller is gone
  // does nothing.
  const Ref<CreateImportSceneController> ref(editor);

  GameObject* canvas = scene.CreateRoot("ImportCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  RectTransform& bar = SceneKit::MakeTopBar(*canvas, "New puzzle");
  SceneKit::AddTopBarButton(bar, "BackButton", IconKind::Back, Widgets::ButtonStyle::Secondary, 0)
      .onClick.Subscribe([ref] {
        if (ref) ref->Back();
      });

  Image& card = SceneKit::MakeCard(*canvas, "EditorCard", kCardSize);
  GameObject& body = card.gameObject();

  // The whole photo; the crop square over it says what becomes the puzzle.
  Image& photo = Widgets::MakePanel(body, "CropPhoto", Color::White(), 0.0f, kCropArea);
  editor->cropView = photo.gameObject().AddComponent<CropFrameView>();

  Image& preview = Widgets::MakePanel(body, "ImportedImage", Color::White(), 0.0f, {kPreview, kPreview});
  preview.raycastTarget = false;
  preview.SetPreserveAspect(true);
  editor->importedImage = &preview;

  // Shows the same start values the controller was given, so the text is right before a slider
  // moves.
  Text& settings = Widgets::MakeLabel(body, "GridSize", CreateImportSceneController::SettingsText(kStartGrid, kStartColours),
                                      Theme::kTextBody, Theme::kText, TextAnchor::MiddleCenter, {kRowWidth, 70.0f});
  settings.SetBold(true);
  editor->settingsLabel = &settings;

  Slider& grid = AddSliderRow(body, "DificultySlider", "Cells", kGridSizes.size());
  editor->dificultySlider = &grid;
  grid.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeDificulty(value);
  });
  Slider& colours = AddSliderRow(body, "ColourSlider", "Colours", kColourCounts.size());
  editor->colourSlider = &colours;
  colours.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeColours(value);
  });

  Button& play = Widgets::MakeButton(body, "ConfirmButton", "Play", Widgets::ButtonStyle::Primary,
                                     {480.0f, Theme::kButtonHeight});
  play.onClick.Subscribe([ref] {
    if (ref) ref->ConfirmButton();
  });

  // AddSliderRow returns only the slider, so its row is reached through the parent; moving the row
  // takes the caption along. The slider must stay a direct child of its row.
  const EditorParts parts{&card.rectTransform(),
                          &photo.rectTransform(),
                          &preview.rectTransform(),
                          &settings.rectTransform(),
                          RectTransform::Of(*grid.gameObject().parent()),
                          RectTransform::Of(*colours.gameObject().parent()),
                          RectTransform::Of(play.gameObject())};
  // The parts are captured by copy because the local struct ends with this function while the
  // layout can run later.
  card.gameObject().AddComponent<AdaptiveLayout>()->apply = [parts](const ScreenShape& shape) {
    LayOutEditor(parts, shape);
  };
}

}  // namespace velmora
