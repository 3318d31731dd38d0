#include "app/scenes/game_scene.h"

#include "app/scenes/finish_screen_ui.h"
#include "app/scenes/sample_picture.h"
#include "app/scenes/tool_bar_ui.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "gamescene/number_layer_detail.h"
#include "gamescene/picture_report.h"
#include "painting/camera_controller.h"
#include "painting/draw_controller.h"
#include "painting/draw_sprite.h"
#include "painting/fade_controller.h"
#include "painting/game_manager.h"
#include "painting/ui_image_event_controller.h"
#include "painting/zoom_button_toggle.h"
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
constexpr Color kNumberColor{0.16f, 0.17f, 0.20f, 0.85f};

// Screen UI, in units of the 1080 x 1920 reference canvas.
constexpr float kTopBarHeight = 200.0f;
constexpr float kPaletteHeight = 300.0f;
constexpr float kSwatchButtonWidth = 168.0f;
constexpr float kSwatchButtonHeight = 236.0f;
constexpr float kSwatchSize = 124.0f;
constexpr Color kButtonActive = Theme::kAccentSoft;
constexpr Color kButtonInactive{1.0f, 1.0f, 1.0f, 0.0f};
constexpr const char* kZoomGroup = "ZoomButtons";

// Makes a toggle the active one of its group, as a tap on it would.
void SelectInGroup(const Ref<ZoomButtonToggle>& toggle) {
  PointerEventData click;
  if (ZoomButtonToggle* live = toggle.get()) live->OnPointerClick(click);
}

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

                  ColorButtonUI* button = object.AddComponent<ColorButtonUI>();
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
  parts.model->texture = picture ? std::move(picture) : MakeSamplePicture();
  parts.model->colorReduceFactor = PuzzleSettings::kColorReduceFactor;
  parts.model->colorButtonTemplate = PaletteButtonTemplate();
  scene.CreateRoot("GameManager")->AddComponent<GameManager>();
  scene.CreateRoot("GameSceneManager")->AddComponent<GameSceneManager>();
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

  // The number layer: hidden while its numbers are too small to read, and
  // inside that fading with the zoom.
  RectTransform& readable = Widgets::MakeRect(*root, "NumberLayer");
  readable.StretchToParent();
  NumberLayerDetail* detail = readable.gameObject().AddComponent<NumberLayerDetail>();
  detail->camera = parts.camera;
  RectTransform& numbers = Widgets::MakeRect(readable.gameObject(), "Numbers",
                                             {GenerateNumberTexture::kAreaSize, GenerateNumberTexture::kAreaSize});
  const float toWorld = kPictureSide / GenerateNumberTexture::kAreaSize;
  numbers.SetLocalScale({toWorld, toWorld, 1.0f});
  GameObject& numberLayer = numbers.gameObject();
  CanvasGroup* numberGroup = numberLayer.AddComponent<CanvasGroup>();
  numberGroup->blocksRaycasts = false;
  FadeController* fade = numberLayer.AddComponent<FadeController>();
  fade->cameraController = parts.view;
  fade->min = 1.0f;  // numbers fully shown at the closest zoom
  fade->max = 0.0f;  // and gone at the farthest
  GridText* grid = numberLayer.AddComponent<GridText>();
  GenerateNumberTexture* labels = numberLayer.AddComponent<GenerateNumberTexture>();
  RectTransform& start = Widgets::MakeRect(numberLayer, "StartPoint", {0.0f, 0.0f});
  start.SetAnchoredPosition({-GenerateNumberTexture::kAreaSize * 0.5f, -GenerateNumberTexture::kAreaSize * 0.5f});
  labels->_GridText = grid;
  labels->_StartPoint = &start.gameObject();
  labels->labelTemplate = NumberLabelTemplate();
  detail->numbers = labels;

  Image& colored = AddLayer(*root, "Colored", true);
  colored.gameObject().AddComponent<UIImageEventController>();
  root->AddComponent<PictureReport>()->numbers = numberGroup;

  // Markers live in a unit square centred on the picture.
  RectTransform& markers = Widgets::MakeRect(*root, "Markers", {1.0f, 1.0f});
  markers.SetLocalScale({kPictureSide, kPictureSide, 1.0f});
  parts.markers = &markers.gameObject();
  parts.painting->container = parts.markers;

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
  zoomInToggle->activeOnStart = true;  // the view starts at the farthest zoom
  zoomIn.onClick.Subscribe([other = Ref<ZoomButtonToggle>(zoomOutToggle)] {
    if (CameraController* view = CameraController::Instance()) view->ZoomToMinScale();
    SelectInGroup(other);
  });
  zoomOut.onClick.Subscribe([other = Ref<ZoomButtonToggle>(zoomInToggle)] {
    if (CameraController* view = CameraController::Instance()) view->ZoomToMaxScale();
    SelectInGroup(other);
  });
}

void BuildPalette(GameObject& canvas, Parts& parts) {
  Image& panel = Widgets::MakePanel(canvas, "Palette", Theme::kSurface, Theme::kRadiusLarge);
  RectTransform& rect = panel.rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({0.0f, kPaletteHeight + Theme::kRadiusLarge});
  rect.SetAnchoredPosition({0.0f, -Theme::kRadiusLarge});  // rounded only at the top

  ScrollRect& scroll = Widgets::MakeScrollView(panel.gameObject(), "PaletteScroll", false);
  scroll.GetComponent<RectTransform>()->StretchToParent(0.0f, Theme::kRadiusLarge, 0.0f, 0.0f);
  scroll.movementType = MovementType::Clamped;
  GameObject& content = scroll.content->gameObject();
  auto* row = content.AddComponent<HorizontalLayoutGroup>();
  row->spacing = Theme::kSpacingSmall;
  row->padding = {Theme::kSpacing, Theme::kSpacing, (kPaletteHeight - kSwatchButtonHeight) * 0.5f,
                  (kPaletteHeight - kSwatchButtonHeight) * 0.5f};
  row->childAlignment = TextAnchor::MiddleLeft;
  parts.palette = &content;
  parts.model->colorButtonContent = &content;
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
