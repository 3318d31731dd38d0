/*
 * Builds the photo import editor: it creates the controller, gives it the choices and widgets it
 * works with, and connects the controls to it. Sizes given while building are provisional, because
 * the card's AdaptiveLayout passes each screen shape to LayOutEditor, which places the parts
 * again. The two reduction modes share one place on the card, each with its own slider row, so one
 * row is hidden from the start. The controller and the layout parts are held through Refs that are
 * tested before use, since the callbacks run long after the build has returned.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "frame/adaptive_layout.h"
#include "import/create_import_scene_controller.h"
#include "import/crop_frame_view.h"
#include "import/reduction_mode_button.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/scene.h"

namespace velmora {
namespace {

// The grid sizes, colour counts and retro steps (per channel) the editor
// offers, smallest first.
const std::vector<int32_t> kGridSizes{16, 24, 32, 48, 64, 96, 128};
const std::vector<int32_t> kColourCounts{8, 12, 16, 24, 32, 48};
const std::vector<float> kRetroLevels{1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
// Each start value is an entry of its list: 32 is the third grid size, 16 the third colour count
// and 4 the fourth retro step.
constexpr int32_t kStartGrid = 32;
constexpr int32_t kStartColours = 16;
constexpr float kColorLevels = 4.0f;  // also the retro steps shown first

constexpr Vector2 kCardSize{1000.0f, 1640.0f};
constexpr Vector2 kCropArea{904.0f, 400.0f};  // the photo is fitted into it at its own shape
constexpr float kPreview = 560.0f;
constexpr float kSliderWidth = 660.0f;
constexpr float kSliderHeight = 96.0f;
constexpr float kModeHeight = 88.0f;
constexpr float kLabelHeight = 64.0f;
constexpr float kHintHeight = 40.0f;  // the line under the photo that says what the square does
constexpr const char* kModeGroup = "ImportReductionMode";

// On a landscape screen the editor is a wide card: the photo and the
// settings at the left, the preview and the play button at the right.
constexpr Vector2 kWideCardSize{1760.0f, 860.0f};
// Taken from the portrait card for both shapes, so the rows keep their width when the screen turns
// and only their places change.
constexpr float kRowWidth = kCardSize.x - 2.0f * SceneKit::kMargin;

// The editor's parts that move when the screen turns, placed by their
// top edges from the card's top (x from the card's centre).
struct EditorParts {
  // photo is the clipped crop area, not the image inside it; cells, colours and retro are whole
  // slider rows, caption included.
  Ref<RectTransform> card, photo, hint, preview, settings, cells, modes, colours, retro, play;
};

// Places every part from fixed offsets for the given shape, so it can run again at each turn
// without depending on the previous layout.
void LayOutEditor(const EditorParts& parts, const ScreenShape& shape) {
  // All the parts or none: if one is already gone, nothing is moved and the card is not left half
  // in the old shape.
  for (const auto& part : {parts.card, parts.photo, parts.hint, parts.preview, parts.settings, parts.cells,
                           parts.modes, parts.colours, parts.retro, parts.play})
    if (!part) return;
  const Vector2 size = shape.landscape ? kWideCardSize : kCardSize;
  // Half the top bar's height down, less 10, which centres the card roughly in the space below the
  // bar.
  parts.card->Place({0.5f, 0.5f}, {0.0f, -SceneKit::kTopBarHeight / 2.0f + 10.0f}, size);
  // Whatever the shape, the card shrinks to fit below the top bar.
  SceneKit::FitOnScreen(*parts.card, size, shape, SceneKit::kTopBarHeight);
  // Takes the distance down from the card's top edge; y grows upwards, hence the minus sign.
  const auto place = [](RectTransform& rect, float x, float top, Vector2 extent) {
    rect.Place({0.5f, 1.0f}, {x, -top}, extent);
  };
  const Vector2 row{kRowWidth, kSliderHeight};
  const Vector2 modes{kRowWidth, kModeHeight};
  const Vector2 label{kRowWidth, kLabelHeight};
  const Vector2 hint{kRowWidth, kHintHeight};
  const Vector2 playSize{480.0f, Theme::kButtonHeight};
  // The settings below the photo, top to bottom, from `top`.
  const auto settings = [&](float x, float top) {
    // The offsets follow the heights: the label ends at 64 and the cells start at 74, they end at
    // 170 and the modes start at 184, those end at 272 and the last row runs from 282 to 378. A
    // change of one height moves all that follow.
    place(*parts.settings, x, top, label);
    place(*parts.cells, x, top + 74.0f, row);
    place(*parts.modes, x, top + 184.0f, modes);
    place(*parts.colours, x, top + 282.0f, row);
    // The same place as the colours row, which works only while one of the two is active.
    place(*parts.retro, x, top + 282.0f, row);
  };
  if (shape.landscape) {
    // The margin cancels out: -880 + margin + (1000 - 2 * margin) / 2 is -380 whatever the margin
    // is.
    const float left = -size.x * 0.5f + SceneKit::kMargin + kRowWidth * 0.5f;
    // The preview's right edge keeps the margin, so its left edge is at 320 - margin. The rows end
    // at 120 - margin, which leaves 200 between the columns.
    const float right = size.x * 0.5f - SceneKit::kMargin - kPreview * 0.5f;
    place(*parts.photo, left, 30.0f, kCropArea);
    place(*parts.hint, left, 434.0f, hint);
    // The settings take 378, so they end at 856 on a card 860 high; there is no room for another
    // row here.
    settings(left, 478.0f);
    place(*parts.preview, right, 60.0f, {kPreview, kPreview});
    place(*parts.play, right, 690.0f, playSize);
  } else {
    place(*parts.photo, 0.0f, 24.0f, kCropArea);
    place(*parts.hint, 0.0f, 428.0f, hint);
    place(*parts.preview, 0.0f, 480.0f, {kPreview, kPreview});
    settings(0.0f, 1052.0f);
    // Measured from the bottom edge, with 30 left below the button. The settings end at 1430, so
    // the button stays clear of them up to a height of 180.
    place(*parts.play, 0.0f, size.y - 30.0f - playSize.y, playSize);
  }
}

// A caption on the left and a slider on the right; LayOutEditor places the row.
Slider& AddSliderRow(GameObject& card, const std::string& name, const std::string& caption, std::size_t positions) {
  // The slider must stay a direct child of this row: BuildImportScene finds the row again as the
  // slider's parent, to place it and to show or hide it.
  RectTransform& row = Widgets::MakeRect(card, name + "Row", {kRowWidth, kSliderHeight});
  Text& label = Widgets::MakeLabel(row.gameObject(), name + "Caption", caption, Theme::kTextBody, Theme::kTextMuted,
                                   TextAnchor::MiddleLeft, {240.0f, kSliderHeight});
  label.rectTransform().Place({0.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, kSliderHeight});
  label.SetFit(TextFit::Shrink);
  // The slider counts positions from 1, not values: the seven grid sizes give a range of 1 to 7.
  Slider& slider = Widgets::MakeSlider(row.gameObject(), name, 1.0f, static_cast<float>(positions), true,
                                       {kSliderWidth, kSliderHeight});
  RectTransform::Of(slider.gameObject())->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {kSliderWidth, kSliderHeight});
  return slider;
}

}  // namespace

// The controller comes first because the handlers below capture it; the layout comes last because
// it needs every part to exist.
void BuildImportScene(Scene& scene, const SceneOptions& options) {
  auto* editor = scene.CreateRoot("CreateImportSceneController")->AddComponent<CreateImportSceneController>();
  // The sliders further down take their ranges from these same lists, so a new entry reaches the
  // controller and its slider together.
  editor->dificultyResolutions = kGridSizes;
  editor->colourCounts = kColourCounts;
  editor->retroLevels = kRetroLevels;
  editor->startResolution = kStartGrid;
  editor->startColours = kStartColours;
  editor->colorReduceFactor = kColorLevels;
  editor->cropArea = kCropArea;
  editor->backgroundPreviews = options.backgroundWork;
  const Ref<CreateImportSceneController> ref(editor);

  GameObject* canvas = scene.CreateRoot("ImportCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  RectTransform& bar = SceneKit::MakeTopBar(*canvas, Tr("New puzzle"));
  SceneKit::AddTopBarButton(bar, "BackButton", IconKind::Back, Widgets::ButtonStyle::Secondary, 0)
      .onClick.Subscribe([ref] {
        if (ref) ref->Back();
      });

  Image& card = SceneKit::MakeCard(*canvas, "EditorCard", kCardSize);
  GameObject& body = card.gameObject();

  // The whole photo at its own shape in the middle of its area (a panorama
  // larger, clipped to it); the crop square over it says what becomes the
  // puzzle, and the line below says so in words.
  RectTransform& cropArea = Widgets::MakeRect(body, "CropArea", kCropArea);
  // Clips the photo, which is its child. The hint is a child of the card instead, so the mask does
  // not cut it.
  cropArea.gameObject().AddComponent<RectMask2D>();
  Image& photo = Widgets::MakePanel(cropArea.gameObject(), "CropPhoto", Color::White(), 0.0f, kCropArea);
  photo.rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.0f}, kCropArea);
  editor->cropView = photo.gameObject().AddComponent<CropFrameView>();
  Text& hint = Widgets::MakeLabel(body, "CropHint", Tr("Drag the square to pick your puzzle · pinch to resize"),
                                  Theme::kTextSmall, Theme::kTextMuted, TextAnchor::MiddleCenter, {kRowWidth, kHintHeight});
  hint.SetFit(TextFit::Shrink);
  hint.raycastTarget = false;

  Image& preview = Widgets::MakePanel(body, "ImportedImage", Color::White(), 0.0f, {kPreview, kPreview});
  preview.raycastTarget = false;
  preview.SetPreserveAspect(true);
  editor->importedImage = &preview;

  // Empty here; the controller receives the label as settingsLabel.
  Text& settings = Widgets::MakeLabel(body, "GridSize", "", Theme::kTextBody, Theme::kText, TextAnchor::MiddleCenter,
                                      {kRowWidth, kLabelHeight});
  settings.SetBold(true);
  settings.SetFit(TextFit::Shrink);
  editor->settingsLabel = &settings;

  Slider& grid = AddSliderRow(body, "DificultySlider", Tr("Cells"), kGridSizes.size());
  editor->dificultySlider = &grid;
  // The handler passes on the slider's position as it is; turning it into a grid size is left to
  // the controller, which holds the list.
  grid.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeDificulty(value);
  });
  Slider& colours = AddSliderRow(body, "ColourSlider", Tr("Colours"), kColourCounts.size());
  editor->colourSlider = &colours;
  colours.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeColours(value);
  });
  Slider& retro = AddSliderRow(body, "RetroSlider", Tr("Shades"), kRetroLevels.size());
  editor->retroSlider = &retro;
  retro.onValueChanged.Subscribe([ref](float value) {
    if (ref) ref->ChangeLevels(value);
  });
  GameObject& colourRow = *colours.gameObject().parent();
  GameObject& retroRow = *retro.gameObject().parent();
  // Must agree with the `first` flags given to addMode, since both rows lie in the same place.
  retroRow.SetActive(false);  // "Colours" is chosen first

  // Two choices side by side, each showing its own slider row.
  Image& modes = Widgets::MakePanel(body, "ReductionMode", Theme::kSurfaceMuted, kModeHeight * 0.5f,
                                    {kRowWidth, kModeHeight});
  // Captures by reference, which is fine only because it is called during the build; `chosen`
  // outlives the build, so it is moved into the button.
  const auto addMode = [&](const char* name, const char* caption, float x, GameObject& row, bool first,
                           std::function<void()> chosen) {
    // Each face is 8 narrower than half the track and centred a quarter of the row from the
    // middle, which leaves 4 at the outer ends and 8 between the two. The height of 80 leaves 4
    // above and below.
    const Vector2 faceSize{kRowWidth * 0.5f - 8.0f, kModeHeight - 8.0f};
    Image& face = Widgets::MakePanel(modes.gameObject(), name, first ? Color::White() : Color::Clear(),
                                     faceSize.y * 0.5f, faceSize);
    face.rectTransform().Place({0.5f, 0.5f}, {x, 0.0f}, faceSize);
    Text& text = Widgets::MakeLabel(face.gameObject(), "Label", Tr(caption), Theme::kTextBody, Theme::kText,
                                    TextAnchor::MiddleCenter, faceSize);
    text.rectTransform().StretchToParent();
    text.SetFit(TextFit::Shrink);
    text.SetBold(first);
    auto* button = face.gameObject().AddComponent<ReductionModeButton>();
    // Both buttons carry the same ID, and just one of them has activeOnStart set.
    button->ID = kModeGroup;
    button->activeOnStart = first;
    button->image = &face;
    button->text = &text;
    button->objectToActivate = &row;
    button->onChosen = std::move(chosen);
  };
  const float half = kRowWidth * 0.25f;
  // N_ only marks the caption for translation; addMode calls Tr on it, so a text already
  // translated must not be passed.
  addMode("ColoursModeButton", N_("Colours"), -half, colourRow, true, [ref] {
    if (ref) ref->ChooseColours();
  });
  addMode("RetroModeButton", N_("Retro"), half, retroRow, false, [ref] {
    if (ref) ref->ChooseRetro();
  });

  Button& play = Widgets::MakeButton(body, "ConfirmButton", Tr("Play"), Widgets::ButtonStyle::Primary,
                                     {480.0f, Theme::kButtonHeight});
  play.onClick.Subscribe([ref] {
    if (ref) ref->ConfirmButton();
  });
  editor->playButton = &play;

  // Filled by position, in the order EditorParts declares its fields. They all have one type, so
  // two swapped entries would still compile and put the wrong parts in each other's places.
  const EditorParts parts{&card.rectTransform(),
                          &cropArea,
                          &hint.rectTransform(),
                          &preview.rectTransform(),
                          &settings.rectTransform(),
                          RectTransform::Of(*grid.gameObject().parent()),
                          &modes.rectTransform(),
                          RectTransform::Of(colourRow),
                          RectTransform::Of(retroRow),
                          RectTransform::Of(play.gameObject())};
  // Copies the Refs, because `parts` itself ends with this function while the layout is applied
  // later.
  card.gameObject().AddComponent<AdaptiveLayout>()->apply = [parts](const ScreenShape& shape) {
    LayOutEditor(parts, shape);
  };
}

}  // namespace velmora
