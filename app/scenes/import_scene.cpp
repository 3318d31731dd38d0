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
const std::vector<int32_t> kColourCounts{8, 12, 16, 24, 32, 48, 0};
constexpr int32_t kStartGrid = 32;
constexpr int32_t kStartColours = 16;
constexpr float kColorLevels = 4.0f;

constexpr Vector2 kCardSize{1000.0f, 1640.0f};
constexpr Vector2 kCropArea{920.0f, 460.0f};
constexpr float kPreview = 600.0f;
constexpr float kSliderWidth = 660.0f;
constexpr float kSliderHeight = 96.0f;

// A caption on the left and a slider on the right, placed by the row's top.
Slider& AddSliderRow(GameObject& card, const std::string& name, const std::string& caption, std::size_t positions,
                     float top) {
  RectTransform& row = Widgets::MakeRect(card, name + "Row", {kCardSize.x - 2.0f * SceneKit::kMargin, kSliderHeight});
  row.Place({0.5f, 1.0f}, {0.0f, -top}, {kCardSize.x - 2.0f * SceneKit::kMargin, kSliderHeight});
  Text& label = Widgets::MakeLabel(row.gameObject(), name + "Caption", caption, Theme::kTextBody, Theme::kTextMuted,
                                   TextAnchor::MiddleLeft, {240.0f, kSliderHeight});
  label.rectTransform().Place({0.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, kSliderHeight});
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
  const Ref<CreateImportSceneController> ref(editor);

  GameObject* canvas = scene.CreateRoot("ImportCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  RectTransform& bar = SceneKit::MakeTopBar(*canvas, "New puzzle");
  SceneKit::AddTopBarButton(bar, "BackButton", IconKind::Back, Widgets::ButtonStyle::Secondary, 0)
      .onClick.Subscribe([ref] {
        if (ref) ref->Back();
      });

  Image& card = SceneKit::MakeCard(*canvas, "EditorCard", kCardSize);
  card.rectTransform().Place({0.5f, 0.5f}, {0.0f, -SceneKit::kTopBarHeight / 2.0f + 10.0f}, kCardSize);
  // On a landscape screen the whole editor shrinks to fit below the top bar.
  card.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&card.rectTransform())](
                                                                const ScreenShape& shape) {
    if (rect) SceneKit::FitOnScreen(*rect, kCardSize, shape, SceneKit::kTopBarHeight);
  };
  GameObject& body = card.gameObject();

  // The whole photo; the crop square over it says what becomes the puzzle.
  Image& photo = Widgets::MakePanel(body, "CropPhoto", Color::White(), 0.0f, kCropArea);
  photo.rectTransform().Place({0.5f, 1.0f}, {0.0f, -24.0f}, kCropArea);
  editor->cropView = photo.gameObject().AddComponent<CropFrameView>();

  Image& preview = Widgets::MakePanel(body, "ImportedImage", Color::White(), 0.0f, {kPreview, kPreview});
  preview.raycastTarget = false;
  preview.SetPreserveAspect(true);
  preview.rectTransform().Place({0.5f, 1.0f}, {0.0f, -500.0f}, {kPreview, kPreview});
  editor->importedImage = &preview;

  editor->settingsLabel = &SceneKit::AddCentredText(
      body, "GridSize", CreateImportSceneController::SettingsText(kStartGrid, kStartColours), Theme::kTextBody,
      Theme::kText, 1115.0f, 70.0f, true);

  Slider& grid = AddSliderRow(body, "DificultySlider", "Cells", kGridSizes.size(), 1200.0f);
  editor->dificultySlider = &grid;
  grid.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeDificulty(value);
  });
  Slider& colours = AddSliderRow(body, "ColourSlider", "Colours", kColourCounts.size(), 1320.0f);
  editor->colourSlider = &colours;
  colours.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeColours(value);
  });

  SceneKit::AddBottomButton(body, "ConfirmButton", "Play", Widgets::ButtonStyle::Primary, 0.0f, 30.0f, 480.0f)
      .onClick.Subscribe([ref] {
        if (ref) ref->ConfirmButton();
      });
}

}  // namespace velmora
