/*
 * Builds the objects that serve the app across its scenes: the loading cover, the debug log, the
 * storage with the catalogue, and the ad manager with its video card. The four builders do not
 * call one another, and each creates its own root objects in the scene it is given. Cover and
 * video card start hidden, the log only when it is not enabled. Captions go through
 * TranslatedLabel with N_, which marks a text for translation without translating it on the spot,
 * so they are not fixed to the language in use while building.
 */
#include "app/scenes/persistent_overlays.h"

#include "ads/ad_manager.h"
#include "ads/local_ad_card.h"
#include "app/scenes/catalogue_content.h"
#include "app/scenes/scene_kit.h"
#include "frame/debug_screen.h"
#include "frame/loading_screen.h"
#include "frame/persistent_canvas.h"
#include "frame/translated_label.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/scene.h"
#include "storage/persistent_data.h"

namespace velmora::PersistentOverlays {
namespace {

// Also the size of the rewarded video's card, so a change here alters both.
constexpr Vector2 kLoadingCard{640.0f, 460.0f};
// Half the height, 12, serves as corner radius, which gives track and fill fully round ends.
constexpr Vector2 kBar{480.0f, 24.0f};

constexpr Color kLogBackground{0.10f, 0.11f, 0.13f, 0.82f};
constexpr float kLogLineHeight = 36.0f;
constexpr float kLogFontSize = 28.0f;
// The log covers the top part of the screen, leaving the rest usable.
constexpr float kLogScreenShare = 0.4f;

// The fill covers the whole track and is revealed from the left by its fill amount, 0 for nothing
// and 1 for all of it. The fill is returned, not the track, because progress is shown by changing
// that amount.
Image& AddProgressBar(GameObject& card) {
  Image& track = Widgets::MakePanel(card, "ProgressTrack", Theme::kSurfaceMuted, kBar.y * 0.5f, kBar);
  track.raycastTarget = false;
  track.rectTransform().Place({0.5f, 0.0f}, {0.0f, 72.0f}, kBar);
  Image& fill = Widgets::MakePanel(track.gameObject(), "Progress", Theme::kAccent, kBar.y * 0.5f);
  fill.rectTransform().StretchToParent();
  fill.raycastTarget = false;
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Horizontal);
  fill.SetFillOrigin(FillOrigin::LeftOrBottom);
  fill.SetFillAmount(0.0f);
  return fill;
}

// The function runs when a line is made from the prefab, not here. The width is left at 0 because
// the layout group in BuildDebugOverlay controls the width of its rows.
Prefab LogLineTemplate() {
  return Prefab{"LogLine", [](GameObject& object) {
                  RectTransform::Ensure(object).SetSizeDelta({0.0f, kLogLineHeight});
                  Text* text = object.AddComponent<Text>();
                  text->SetFontSize(kLogFontSize);
                  text->SetAlignment(TextAnchor::UpperLeft);
                  text->raycastTarget = false;
                }};
}

}  // namespace

// The LoadingScreen component sits on the dimmed panel, which is the object that gets hidden,
// while the root with the PersistentCanvas stays active.
void BuildLoadingCanvas(Scene& scene) {
  GameObject* root = scene.CreateRoot("PersistentCanvas");
  SceneKit::MakeCanvas(*root, SceneKit::kLoadingLayer);
  root->AddComponent<PersistentCanvas>();

  // A dimmed screen that takes every press, so the scene below cannot be
  // used while it changes, and a card in the middle.
  Image& scrim = Widgets::MakePanel(*root, "LoadingScreen", Theme::kScrim);
  scrim.rectTransform().StretchToParent();
  Image& card = SceneKit::MakeCard(scrim.gameObject(), "Card", kLoadingCard);
  Image& badge = Widgets::MakePanel(card.gameObject(), "Badge", Theme::kAccentSoft, 0.0f, {150.0f, 150.0f});
  badge.SetShape(ImageShape::Ellipse);
  badge.raycastTarget = false;
  badge.rectTransform().Place({0.5f, 1.0f}, {0.0f, -48.0f}, {150.0f, 150.0f});
  Widgets::MakeIcon(badge.gameObject(), "Icon", IconKind::Palette, Theme::kAccent, 80.0f);
  TranslatedLabel::Attach(
      SceneKit::AddCentredText(card.gameObject(), "Title", "", Theme::kTextBody, Theme::kText, 222.0f, 60.0f, true),
      N_("Loading"));
  // Left empty and without a TranslatedLabel, since its text is supplied through loadingText.
  Text& label = SceneKit::AddCentredText(card.gameObject(), "LoadingText", "", Theme::kTextSmall, Theme::kTextMuted,
                                         284.0f, 50.0f);

  LoadingScreen* loading = scrim.gameObject().AddComponent<LoadingScreen>();
  loading->loadingText = &label;
  loading->progressImage = &AddProgressBar(card.gameObject());
  scrim.gameObject().SetActive(false);
}

// When not enabled, the overlay is still built in full and DebugScreen stays on the active root;
// the flag goes to enableTesting and decides whether the panel is visible.
void BuildDebugOverlay(Scene& scene, bool enabled) {
  GameObject* root = scene.CreateRoot("DebugScreen");
  SceneKit::MakeCanvas(*root, SceneKit::kDebugLayer);

  // The log lies over the scene without taking its presses: only its clear
  // button does.
  Image& panel = Widgets::MakePanel(*root, "Log", kLogBackground, Theme::kRadius);
  panel.raycastTarget = false;
  RectTransform& area = panel.rectTransform();
  area.SetAnchors({0.0f, 1.0f - kLogScreenShare}, {1.0f, 1.0f});
  area.SetPivot({0.5f, 1.0f});
  // The height is 40% of the canvas less one spacing, and the panel hangs one spacing below the
  // top. The two cancel out at the lower edge, which lies at exactly 60% of the canvas height
  // whatever the spacing.
  area.SetSizeDelta({-2.0f * Theme::kSpacing, -Theme::kSpacing});
  area.SetAnchoredPosition({0.0f, -Theme::kSpacing});

  constexpr float kClearHeight = 88.0f;
  RectTransform& viewport = Widgets::MakeRect(panel.gameObject(), "Lines");
  // The bottom inset keeps the lines off the clear button: one spacing below the button, its
  // height of 88, and half a spacing above it.
  viewport.StretchToParent(Theme::kSpacing, kClearHeight + Theme::kSpacing * 1.5f, Theme::kSpacing, Theme::kSpacing);
  viewport.gameObject().AddComponent<RectMask2D>();
  // The lines stack up from the bottom edge: the newest is always in view,
  // the oldest are cut off at the top.
  RectTransform& content = Widgets::MakeRect(viewport.gameObject(), "Content");
  content.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  content.SetPivot({0.5f, 0.0f});
  content.SetSizeDelta({0.0f, 0.0f});
  content.SetAnchoredPosition({0.0f, 0.0f});
  // The fitter takes the height from the rows the group below lays out, so the two work only
  // together. With the pivot at the bottom, added height goes upwards.
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* rows = content.gameObject().AddComponent<VerticalLayoutGroup>();
  rows->childControlWidth = true;
  rows->childControlHeight = true;
  rows->childForceExpandWidth = true;
  rows->spacing = 4.0f;

  Button& clear = Widgets::MakeButton(panel.gameObject(), "ClearButton", "Clear", Widgets::ButtonStyle::Secondary,
                                      {220.0f, kClearHeight});
  // The dereference counts on MakeButton having created a Text for the caption; the skip button of
  // the video does the same.
  TranslatedLabel::Attach(*clear.gameObject().GetComponentInChildren<Text>(), N_("Clear"));
  RectTransform::Of(clear.gameObject())
      ->Place({1.0f, 0.0f}, {-Theme::kSpacing, Theme::kSpacing}, {220.0f, kClearHeight});

  DebugScreen* screen = root->AddComponent<DebugScreen>();
  screen->enableTesting = enabled;
  screen->messageLog = true;
  screen->errorLog = true;
  // The screen makes its lines from this template and puts them under `content`, so both must be
  // set for the log to show something.
  screen->textTemplate = LogLineTemplate();
  screen->content = &content.gameObject();
  clear.onClick.Subscribe([screen = Ref<DebugScreen>(screen)] {
    if (screen) screen->ClearLog_Button();
  });
  panel.gameObject().SetActive(enabled);
}

// PersistentData has to be on the object before the catalogue is loaded into it. BuildMenuScene
// loads one itself only if it finds none there.
void BuildStorage(Scene& scene) {
  GameObject* root = scene.CreateRoot("PersistentData");
  // The catalogue comes with the app, so the menu finds it ready.
  LoadCatalogue(*root, *root->AddComponent<PersistentData>());
}

void BuildAds(Scene& scene) {
  scene.CreateRoot("AdManager")->AddComponent<AdManager>();

  // The local provider's video: a dark screen over everything but the log,
  // taking every press, with the countdown and a skip control.
  GameObject* root = scene.CreateRoot("RewardedVideoCard");
  // One layer below the log, which therefore stays readable during a video.
  SceneKit::MakeCanvas(*root, SceneKit::kDebugLayer - 1);
  // Sits on the root, not on the panel it shows and hides, so it stays active while the video is
  // hidden.
  LocalAdCard* video = root->AddComponent<LocalAdCard>();
  Image& screen = Widgets::MakePanel(*root, "Video", Theme::kScrim);
  screen.rectTransform().StretchToParent();
  Image& card = SceneKit::MakeCard(screen.gameObject(), "Card", kLoadingCard);
  TranslatedLabel::Attach(
      SceneKit::AddCentredText(card.gameObject(), "Title", "", Theme::kTextBody, Theme::kText, 96.0f, 60.0f, true),
      N_("Rewarded video"));
  video->countdownText = &SceneKit::AddCentredText(card.gameObject(), "Countdown", "", Theme::kTextTitle,
                                                   Theme::kAccent, 180.0f, 100.0f, true);
  Button& skip = SceneKit::AddBottomButton(card.gameObject(), "SkipButton", "Skip", Widgets::ButtonStyle::Secondary,
                                           0.0f, 48.0f, 320.0f);
  TranslatedLabel::Attach(*skip.gameObject().GetComponentInChildren<Text>(), N_("Skip"));
  skip.onClick.Subscribe([video = Ref<LocalAdCard>(video)] {
    if (video) video->Skip();
  });
  // This is the full-screen panel, not the small card inside it: hiding it also removes the
  // dimming and frees the presses for the scene below.
  video->card = &screen.gameObject();
  screen.gameObject().SetActive(false);
}

}  // namespace velmora::PersistentOverlays
