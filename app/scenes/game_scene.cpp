#include "app/scenes/game_scene.h"

#include "app/scenes/finish_screen_ui.h"
#include "app/scenes/game_layout.h"
#include "app/scenes/sample_picture.h"
#include "app/scenes/tool_bar_ui.h"
#include "frame/adaptive_layout.h"
#include "gamescene/cell_marks.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/feedback.h"
#include "gamescene/game_keys.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "gamescene/number_contrast.h"
#include "gamescene/palette_follow.h"
#include "gamescene/palette_leave_effect.h"
#include "gamescene/picture_report.h"
#include "gamescene/progress_label.h"
#include "gamescene/puzzle_connections.h"
#include "gamescene/selected_color_overlay.h"
#include "painting/camera_controller.h"
#include "painting/draw_controller.h"
#include "painting/draw_sprite.h"
#include "painting/fade_controller.h"
#include "painting/game_manager.h"
#include "painting/ui_image_event_controller.h"
#include "painting/zoom_button_toggle.h"
#include "painting/zoom_buttons.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "puzzle/puzzle_settings.h"
#include "puzzle/texture_manager.h"

namespace velmora::GameScene {
namespace {

// The picture seen through the view camera.
constexpr float kHalf = kPictureSide * 0.5f;
// The source picture under the grey layer is tinted clear: the grey layer
// already shows every pixel, and a layer at alpha 0 costs no drawing.
constexpr Color kSourceTint{1.0f, 1.0f, 1.0f, 0.0f};
// Numbers take their dark or light colour per cell (NumberContrast) from
// their vertex colours; the label itself stays untinted.
constexpr Color kNumberColor = Color::White();

// Screen UI, in units of the 1080 x 1920 reference canvas (game_layout.h).
using GameLayout::kPaletteColumns;
using GameLayout::kPaletteColumnWidth;
using GameLayout::kPaletteHeight;
using GameLayout::kToolRowHeight;
using GameLayout::kTopBarHeight;
constexpr float kSwatchButtonWidth = 168.0f;
constexpr float kSwatchButtonHeight = 236.0f;
constexpr float kSwatchSize = 124.0f;
constexpr Color kButtonActive = Theme::kAccentSoft;
// Darker than the active button's tint, so the empty track reads on it.
constexpr Color kProgressTrack{0.78f, 0.79f, 0.82f, 1.0f};
constexpr Color kButtonInactive{1.0f, 1.0f, 1.0f, 0.0f};
constexpr const char* kZoomGroup = "ZoomButtons";

// Everything the scene's components refer to, collected while building.
struct Parts {
  TextureManager* model = nullptr;
  DrawController* painting = nullptr;
  Camera* camera = nullptr;
  CameraController* view = nullptr;
  GameObject* lowerLeft = nullptr;
  GameObject* upperRight = nullptr;
  GameObject* markers = nullptr;
  GameObject* palette = nullptr;
};

// A label of one picture column: never wraps, sits at the builder's origin.
Prefab NumberLabelTemplate() {
  return Prefab{"NumberColumn", [](GameObject& object) {
                  RectTransform::Ensure(object).SetSizeDelta({GenerateNumberTexture::kAreaSize,
                                                              GenerateNumberTexture::kAreaSize});
                  Text* label = object.AddComponent<Text>();
                  label->SetAlignment(TextAnchor::MiddleCenter);
                  label->SetColor(kNumberColor);
                  label->raycastTarget = false;
                }};
}

// A palette button: a rounded background that shows the active state, a
// round swatch of the colour and its number below.
Prefab PaletteButtonTemplate() {
  return Prefab{"ColorButton", [](GameObject& object) {
                  RectTransform& rect = RectTransform::Ensure(object);
                  rect.SetSizeDelta({kSwatchButtonWidth, kSwatchButtonHeight});
                  LayoutElement* size = object.AddComponent<LayoutElement>();
                  size->preferredWidth = kSwatchButtonWidth;
                  size->preferredHeight = kSwatchButtonHeight;
                  Image* background = object.AddComponent<Image>();
                  background->SetCornerRadius(Theme::kRadius);
                  background->SetColor(kButtonInactive);

                  Image& swatch = Widgets::MakePanel(object, "Swatch", Color::White(), 0.0f,
                                                     {kSwatchSize, kSwatchSize});
                  swatch.SetShape(ImageShape::Ellipse);
                  swatch.raycastTarget = false;
                  swatch.rectTransform().Place({0.5f, 1.0f}, {0.0f, -18.0f}, {kSwatchSize, kSwatchSize});
                  Image& ring = Widgets::MakePanel(swatch.gameObject(), "Ring", Theme::kShadow);
                  ring.SetShape(ImageShape::Ellipse);
                  ring.SetOutlineWidth(3.0f);
                  ring.raycastTarget = false;
                  ring.rectTransform().StretchToParent();

                  Text& number = Widgets::MakeLabel(object, "Number", "", Theme::kTextBody, Theme::kText,
                                                    TextAnchor::MiddleCenter, {kSwatchButtonWidth, 72.0f});
                  number.SetBold(true);
                  number.rectTransform().Place({0.5f, 0.0f}, {0.0f, 14.0f}, {kSwatchButtonWidth, 72.0f});

                  // The cells of the colour still to paint, in the swatch's middle.
                  Text& left = Widgets::MakeLabel(swatch.gameObject(), "CellsLeft", "", Theme::kTextSmall,
                                                  Theme::kText, TextAnchor::MiddleCenter, {kSwatchSize, kSwatchSize});
                  left.SetBold(true);
                  left.raycastTarget = false;
                  left.rectTransform().StretchToParent();

                  // How much of the colour is painted: a bar on a grey track
                  // under the swatch, readable empty, half and nearly full
                  // (two images, so a palette of hundreds stays cheap to draw).
                  constexpr float kBarWidth = kSwatchSize;
                  constexpr float kBarHeight = 12.0f;
                  Image& track = Widgets::MakePanel(object, "ProgressTrack", kProgressTrack, kBarHeight * 0.5f,
                                                    {kBarWidth, kBarHeight});
                  track.raycastTarget = false;
                  track.rectTransform().Place({0.5f, 1.0f}, {0.0f, -18.0f - kSwatchSize - 12.0f},
                                              {kBarWidth, kBarHeight});
                  Image& bar = Widgets::MakePanel(track.gameObject(), "ProgressBar", Theme::kAccent, kBarHeight * 0.5f,
                                                  {kBarWidth, kBarHeight});
                  bar.raycastTarget = false;
                  bar.rectTransform().StretchToParent();
                  bar.SetType(ImageType::Filled);
                  bar.SetFillMethod(FillMethod::Horizontal);
                  bar.SetFillAmount(0.0f);

                  ColorButtonUI* button = object.AddComponent<ColorButtonUI>();
                  button->progressBar = &bar;
                  button->cellsLeft = &left;
                  button->image = &swatch;
                  button->backgroundImage = background;
                  button->colorNumber = &number;
                  button->activeColor = kButtonActive;
                  button->inactiveColor = kButtonInactive;
                }};
}

void BuildManagers(Scene& scene, RasterPtr picture, Parts& parts) {
  // The puzzle model comes first: painting and the view read its picture
  // when they start.
  parts.model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
  ConnectPuzzleToScene(*parts.model);
  parts.model->texture = picture ? std::move(picture) : MakeSamplePicture();
  parts.model->colorReduceFactor = PuzzleSettings::kColorReduceFactor;
  parts.model->colorButtonTemplate = PaletteButtonTemplate();
  scene.CreateRoot("GameManager")->AddComponent<GameManager>();
  GameObject* sceneManager = scene.CreateRoot("GameSceneManager");
  sceneManager->AddComponent<GameSceneManager>();
  sceneManager->AddComponent<GameKeys>();
  // A singleton of its own object: the singleton pass adopts one per object.
  scene.CreateRoot("Feedback")->AddComponent<Feedback>();
  parts.painting = scene.CreateRoot("DrawController")->AddComponent<DrawController>();
  parts.painting->drawSprite = DrawSprite::Template();
}

void BuildView(Scene& scene, Parts& parts) {
  GameObject* eye = scene.CreateRoot("ViewCamera");
  Transform::Ensure(*eye).SetLocalPosition({0.0f, kCameraStartY, 0.0f});
  parts.camera = eye->AddComponent<Camera>();
  parts.camera->orthographicSize = PaintingSettings::kDefaultMaxScale;
  parts.camera->backgroundColor = Theme::kBackground;
  // The camera may centre any pixel of the picture, so every pixel can be
  // reached at the closest zoom.
  parts.lowerLeft = scene.CreateRoot("LowerLeft");
  Transform::Ensure(*parts.lowerLeft).SetLocalPosition({-kHalf, -kHalf, 0.0f});
  parts.upperRight = scene.CreateRoot("UpperRight");
  Transform::Ensure(*parts.upperRight).SetLocalPosition({kHalf, kHalf, 0.0f});

  parts.view = eye->AddComponent<CameraController>();
  parts.view->selectedCamera = parts.camera;
  parts.view->pictureSide = kPictureSide;
  parts.view->LowerLeft = parts.lowerLeft;
  parts.view->UpperRight = parts.upperRight;
}

Image& AddLayer(GameObject& picture, const char* name, bool takesPointer) {
  Image& layer = Widgets::MakePanel(picture, name, Color::White());
  layer.rectTransform().StretchToParent();
  layer.raycastTarget = takesPointer;
  return layer;
}

// The picture's square in world space, bottom to top: the source picture,
// the grey layer, the numbers, the coloured layer (a filled pixel covers its
// number) and the painting markers.
void BuildPicture(Scene& scene, Parts& parts) {
  GameObject* root = scene.CreateRoot("Picture");
  Widgets::MakeWorldCanvas(*root, parts.camera);
  RectTransform::Ensure(*root).SetSizeDelta({kPictureSide, kPictureSide});

  Image& source = AddLayer(*root, "BlackAndWhite", false);
  source.SetColor(kSourceTint);
  Image& grey = AddLayer(*root, "Grayscale", false);
  Image& selected = AddLayer(*root, "SelectedColor", false);
  SelectedColorOverlay* overlay = selected.gameObject().AddComponent<SelectedColorOverlay>();
  overlay->layer = &selected;

  // The number layer: fades out while its cells are too small on screen to
  // read a number.
  RectTransform& readable = Widgets::MakeRect(*root, "NumberLayer");
  readable.StretchToParent();
  RectTransform& numbers = Widgets::MakeRect(readable.gameObject(), "Numbers",
                                             {GenerateNumberTexture::kAreaSize, GenerateNumberTexture::kAreaSize});
  const float toWorld = kPictureSide / GenerateNumberTexture::kAreaSize;
  numbers.SetLocalScale({toWorld, toWorld, 1.0f});
  GameObject& numberLayer = numbers.gameObject();
  CanvasGroup* numberGroup = numberLayer.AddComponent<CanvasGroup>();
  numberGroup->blocksRaycasts = false;
  FadeController* fade = numberLayer.AddComponent<FadeController>();
  fade->cameraController = parts.view;
  fade->min = 1.0f;  // numbers fully shown on readable cells
  fade->max = 0.0f;  // and gone on cells too small for them
  GridText* grid = numberLayer.AddComponent<GridText>();
  GenerateNumberTexture* labels = numberLayer.AddComponent<GenerateNumberTexture>();
  RectTransform& start = Widgets::MakeRect(numberLayer, "StartPoint", {0.0f, 0.0f});
  start.SetAnchoredPosition({-GenerateNumberTexture::kAreaSize * 0.5f, -GenerateNumberTexture::kAreaSize * 0.5f});
  labels->_GridText = grid;
  labels->_StartPoint = &start.gameObject();
  labels->labelTemplate = NumberLabelTemplate();
  NumberContrast* contrast = numberLayer.AddComponent<NumberContrast>();
  contrast->numbers = labels;
  contrast->grid = grid;
  contrast->backdrop = parts.camera->backgroundColor;
  contrast->selectedTint = overlay->tint;
  contrast->stripeInk = overlay->stripeInk;

  Image& colored = AddLayer(*root, "Colored", true);
  colored.gameObject().AddComponent<UIImageEventController>();
  root->AddComponent<PictureReport>()->numbers = numberGroup;

  // Markers live in a unit square centred on the picture.
  RectTransform& markers = Widgets::MakeRect(*root, "Markers", {1.0f, 1.0f});
  markers.SetLocalScale({kPictureSide, kPictureSide, 1.0f});
  parts.markers = &markers.gameObject();
  parts.painting->container = parts.markers;

  // Marks over single cells (a wrong tap, the cell Find moved to), above everything.
  RectTransform& marks = Widgets::MakeRect(*root, "CellMarks");
  marks.StretchToParent();
  marks.gameObject().AddComponent<CellMarks>();

  parts.model->blackAndWhiteTexImage = &source;
  parts.model->grayscaleImage = &grey;
  parts.model->coloredImage = &colored;
  parts.model->generateNumberTexture = labels;
}

void BuildTopBar(GameObject& canvas, Parts& parts) {
  RectTransform& bar = Widgets::MakeRect(canvas, "TopBar");
  bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar.SetPivot({0.5f, 1.0f});
  bar.SetSizeDelta({0.0f, kTopBarHeight});
  bar.SetAnchoredPosition({0.0f, 0.0f});

  // The whole picture's progress, in the middle of the bar.
  Image& pill = Widgets::MakePanel(bar.gameObject(), "ProgressPill", Theme::kSurface, 45.0f, {220.0f, 90.0f});
  pill.raycastTarget = false;
  pill.rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 90.0f});
  Text& percent = Widgets::MakeLabel(pill.gameObject(), "Progress", "", Theme::kTextBody, Theme::kText,
                                     TextAnchor::MiddleCenter, {220.0f, 90.0f});
  percent.SetBold(true);
  percent.raycastTarget = false;
  percent.rectTransform().StretchToParent();
  bar.gameObject().AddComponent<ProgressLabel>()->label = &percent;

  Button& back = Widgets::MakeIconButton(bar.gameObject(), "BackButton", IconKind::Back);
  back.GetComponent<Image>()->rectTransform().Place({0.0f, 0.5f}, {Theme::kSpacing * 2.0f, 0.0f}, {120, 120});
  back.onClick.Subscribe([] {
    if (GameSceneManager* manager = GameSceneManager::Instance()) manager->BackButton();
  });

  // The zoom buttons take turns at one place: zooming in shows the button
  // that zooms out, and back. Both are shown when built, so both start.
  Button& zoomIn = Widgets::MakeIconButton(bar.gameObject(), "ZoomIn", IconKind::ZoomIn);
  Button& zoomOut = Widgets::MakeIconButton(bar.gameObject(), "ZoomOut", IconKind::ZoomOut);
  ZoomButtonToggle* zoomInToggle = zoomIn.gameObject().AddComponent<ZoomButtonToggle>();
  ZoomButtonToggle* zoomOutToggle = zoomOut.gameObject().AddComponent<ZoomButtonToggle>();
  for (ZoomButtonToggle* toggle : {zoomInToggle, zoomOutToggle}) {
    toggle->ID = kZoomGroup;
    toggle->GetComponent<Image>()->rectTransform().Place({1.0f, 0.5f}, {-Theme::kSpacing * 2.0f, 0.0f}, {120, 120});
  }
  zoomInToggle->activeOnStart = true;  // the view starts fitted
  for (Button* button : {&zoomIn, &zoomOut})
    button->onClick.Subscribe([] {
      if (CameraController* view = CameraController::Instance()) view->ToggleZoom();
    });
  // Which of the two shows follows the view, however it was zoomed.
  ZoomButtons* state = bar.gameObject().AddComponent<ZoomButtons>();
  state->zoomIn = zoomInToggle;
  state->zoomOut = zoomOutToggle;
  parts.view->topBar = &bar;
}

// Portrait: a strip along the bottom, rounded only at the top, whose
// colours scroll sideways in one row. Landscape: a column at the right
// below the top bar (the tools' row at its top), rounded only at its upper
// left, whose colours scroll up and down in rows of kPaletteColumns.
void LayOutPalette(RectTransform& panel, ScrollRect& scroll, GridLayoutGroup& grid, const ScreenShape& shape) {
  constexpr float kRadius = Theme::kRadiusLarge;
  RectTransform& view = *RectTransform::Of(scroll.gameObject());
  if (shape.landscape) {
    panel.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetPivot({1.0f, 0.0f});
    panel.SetSizeDelta({kPaletteColumnWidth + kRadius, kRadius - GameLayout::kPaletteColumnTop});
    panel.SetAnchoredPosition({kRadius, -kRadius});
    view.StretchToParent(0.0f, kRadius, kRadius, kToolRowHeight);
    Widgets::SetScrollAxis(scroll, true);
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kPaletteColumns;
    grid.startAxis = GridLayoutGroup::StartAxis::Horizontal;
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.padding = {Theme::kSpacing, Theme::kSpacing, 0.0f, Theme::kSpacing};
  } else {
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panel.SetPivot({0.5f, 0.0f});
    panel.SetSizeDelta({0.0f, kPaletteHeight + kRadius});
    panel.SetAnchoredPosition({0.0f, -kRadius});
    view.StretchToParent(0.0f, kRadius, 0.0f, 0.0f);
    Widgets::SetScrollAxis(scroll, false);
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.startAxis = GridLayoutGroup::StartAxis::Vertical;
    grid.childAlignment = TextAnchor::MiddleLeft;
    const float gap = (kPaletteHeight - kSwatchButtonHeight) * 0.5f;
    grid.padding = {Theme::kSpacing, Theme::kSpacing, gap, gap};
  }
}

void BuildPalette(GameObject& canvas, Parts& parts) {
  Image& panel = Widgets::MakePanel(canvas, "Palette", Theme::kSurface, Theme::kRadiusLarge);
  panel.gameObject().AddComponent<PaletteLeaveEffect>();
  ScrollRect& scroll = Widgets::MakeScrollView(panel.gameObject(), "PaletteScroll", false);
  scroll.movementType = MovementType::Clamped;
  GameObject& content = scroll.content->gameObject();
  auto* grid = content.AddComponent<GridLayoutGroup>();
  grid->cellSize = {kSwatchButtonWidth, kSwatchButtonHeight};
  grid->spacing = {Theme::kSpacingSmall, Theme::kSpacingSmall};
  auto* layout = panel.gameObject().AddComponent<AdaptiveLayout>();
  layout->apply = [panel = Ref<RectTransform>(&panel.rectTransform()), scroll = Ref<ScrollRect>(&scroll),
                   grid = Ref<GridLayoutGroup>(grid)](const ScreenShape& shape) {
    if (panel && scroll && grid) LayOutPalette(*panel, *scroll, *grid, shape);
  };
  scroll.gameObject().AddComponent<PaletteFollow>()->scroll = &scroll;
  parts.palette = &content;
  parts.model->colorButtonContent = &content;
  parts.view->paletteBar = &panel.rectTransform();
}

void BuildScreenUI(Scene& scene, Parts& parts) {
  GameObject* canvas = scene.CreateRoot("GameUI");
  Widgets::MakeScreenCanvas(*canvas, 0, {1080.0f, 1920.0f}, 0.5f);
  BuildTopBar(*canvas, parts);
  BuildPalette(*canvas, parts);
}

}  // namespace

void Build(Scene& scene, RasterPtr picture) {
  Parts parts;
  BuildManagers(scene, std::move(picture), parts);
  BuildView(scene, parts);
  BuildPicture(scene, parts);
  BuildScreenUI(scene, parts);
  FinishScreenUI::Build(scene);
  // Last: an info box that the scene already has is the one kept.
  ToolBarUI::Build(scene);
}

}  // namespace velmora::GameScene
