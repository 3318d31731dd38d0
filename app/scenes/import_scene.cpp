#include <string>
#include <vector>

#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "import/create_import_scene_controller.h"
#include "platform/scene/scene.h"

namespace velmora {
namespace {

// The grid sizes the editor offers, smallest first, and the levels per
// colour channel of the reduced photo.
const std::vector<int32_t> kGridSizes{16, 24, 32, 48};
constexpr float kColorLevels = 4.0f;

std::string GridSizeText(int32_t size) {
  return std::to_string(size) + " \xC3\x97 " + std::to_string(size) + " cells";
}

}  // namespace

void BuildImportScene(Scene& scene) {
  auto* editor = scene.CreateRoot("CreateImportSceneController")->AddComponent<CreateImportSceneController>();
  editor->dificultyResolutions = kGridSizes;
  editor->colorReduceFactor = kColorLevels;
  const Ref<CreateImportSceneController> ref(editor);

  GameObject* canvas = scene.CreateRoot("ImportCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  RectTransform& bar = SceneKit::MakeTopBar(*canvas, "New puzzle");
  SceneKit::AddTopBarButton(bar, "BackButton", IconKind::Back, Widgets::ButtonStyle::Secondary, 0)
      .onClick.Subscribe([ref] {
        if (ref) ref->Back();
      });

  Image& card = SceneKit::MakeCard(*canvas, "EditorCard", {SceneKit::kCardWidth, 1380.0f});
  GameObject& body = card.gameObject();
  constexpr float kPreview = 780.0f;
  Image& preview = Widgets::MakePanel(body, "ImportedImage", Color::White(), 0.0f, {kPreview, kPreview});
  preview.raycastTarget = false;
  preview.SetPreserveAspect(true);
  preview.rectTransform().Place({0.5f, 1.0f}, {0.0f, -60.0f}, {kPreview, kPreview});
  editor->importedImage = &preview;

  Text& size = SceneKit::AddCentredText(body, "GridSize", GridSizeText(kGridSizes.back()), Theme::kTextBody,
                                        Theme::kText, 880.0f, 60.0f, true);
  Slider& slider = Widgets::MakeSlider(body, "DificultySlider", 1.0f, static_cast<float>(kGridSizes.size()), true,
                                       {720.0f, 96.0f});
  RectTransform::Of(slider.gameObject())->Place({0.5f, 1.0f}, {0.0f, -1000.0f}, {720.0f, 96.0f});
  editor->dificultySlider = &slider;
  slider.onValueChanged.Subscribe([ref, label = Ref<Text>(&size)](float value) {
    if (!ref) return;
    ref->ChangeDificulty(value);
    const int index = static_cast<int>(value) - 1;
    if (label && index >= 0 && index < static_cast<int>(ref->dificultyResolutions.size()))
      label->SetText(GridSizeText(ref->dificultyResolutions[static_cast<std::size_t>(index)]));
  });

  SceneKit::AddBottomButton(body, "ConfirmButton", "Play", Widgets::ButtonStyle::Primary, 0.0f, 56.0f, 480.0f)
      .onClick.Subscribe([ref] {
        if (ref) ref->ConfirmButton();
      });
}

}  // namespace velmora
