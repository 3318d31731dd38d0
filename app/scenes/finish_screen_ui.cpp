#include "app/scenes/finish_screen_ui.h"

#include "app/scenes/popups.h"
#include "app/scenes/scene_kit.h"
#include "frame/adaptive_layout.h"
#include "frame/fading_notice.h"
#include "gamescene/celebration_burst.h"
#include "gamescene/finish_screen.h"
#include "gamescene/time_lapse_player.h"
#include "gamescene/game_scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/core/i18n/translation.h"

#include <algorithm>

namespace velmora::FinishScreenUI {
namespace {

constexpr Vector2 kCardSize{SceneKit::kCardWidth, 1472.0f};
constexpr float kTitleTop = 64.0f;
constexpr float kPreviewTop = 190.0f;
constexpr float kPreviewFrame = 700.0f;
constexpr float kPreviewInset = 28.0f;
constexpr float kBottom = 56.0f;
constexpr float kWideButton = 760.0f;
constexpr float kHalfButton = (kWideButton - Theme::kSpacing) * 0.5f;
constexpr float kTopBarButton = 120.0f;
constexpr int kSparks = 48;
// The band under the reveal's picture that holds "Tap to skip" (and the
// same band above it, so the picture stays in the middle).
constexpr float kHintBand = 120.0f;

// Runs `action` on the panel while it is alive.
template <typename Action>
void OnClick(Button& button, FinishScreen& screen, Action action) {
  // The panel is captured through a Ref, not the plain reference, because the button's
  // subscription could outlast it.
  button.onClick.Subscribe([screen = Ref<FinishScreen>(&screen), action] {
    if (FinishScreen* live = screen.get()) (live->*action)();
  });
}

// The picture sits on a soft muted frame, kept square and sharp-edged
// pixels (point filtering of the preview); a tap on it skips a time-lapse
// playing there.
Image& AddPreview(GameObject& card, FinishScreen& screen) {
  Image& frame = Widgets::MakePanel(card, "PreviewFrame", Theme::kSurfaceMuted, Theme::kRadius,
                                    {kPreviewFrame, kPreviewFrame});
  frame.raycastTarget = false;
  frame.rectTransform().Place({0.5f, 1.0f}, {0.0f, -kPreviewTop}, {kPreviewFrame, kPreviewFrame});
  Image& preview = Widgets::MakePanel(frame.gameObject(), "FinishImage", Color::White());
  preview.rectTransform().StretchToParent(kPreviewInset, kPreviewInset, kPreviewInset, kPreviewInset);
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  Image& tapArea = Widgets::MakePanel(frame.gameObject(), "PreviewTapArea", Color::Clear());
  tapArea.rectTransform().StretchToParent();
  Button* skip = tapArea.gameObject().AddComponent<Button>();
  OnClick(*skip, screen, &FinishScreen::SkipReplay);
  return preview;
}

// The reveal: the whole screen for the finished picture while its
// time-lapse plays, with the sparks of the celebration over it and a tap
// area that skips; afterwards it stays under the card.
void AddReveal(GameObject& root, FinishScreen& screen) {
  Image& reveal = Widgets::MakePanel(root, "Reveal", Theme::kBackground);
  reveal.rectTransform().StretchToParent();
  Image& picture = Widgets::MakePanel(reveal.gameObject(), "RevealImage", Color::White());
  picture.SetPreserveAspect(true);
  picture.raycastTarget = false;
  // As large as the screen's shorter side allows, in its middle.
  picture.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&picture.rectTransform())](
                                                                   const ScreenShape& shape) {
    if (!rect) return;
    const float side = std::min(shape.canvasSize.x, shape.canvasSize.y - 2.0f * kHintBand) - 2.0f * SceneKit::kMargin;
    rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {side, side});
  };
  // Under the picture, whatever the screen's shape: a tap anywhere skips.
  Text& hint = Widgets::MakeLabel(reveal.gameObject(), "SkipHint", Tr("Tap to skip"), Theme::kTextBody,
                                  Theme::kTextMuted, TextAnchor::MiddleCenter, {800.0f, kHintBand});
  hint.raycastTarget = false;
  hint.SetFit(TextFit::Shrink);
  hint.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&hint.rectTransform())](
                                                                const ScreenShape& shape) {
    if (!rect) return;
    const float side = std::min(shape.canvasSize.x, shape.canvasSize.y - 2.0f * kHintBand) - 2.0f * SceneKit::kMargin;
    const float width = std::min(800.0f, shape.canvasSize.x - 2.0f * SceneKit::kMargin);
    rect->Place({0.5f, 0.5f}, {0.0f, -(side + kHintBand) * 0.5f}, {width, kHintBand});
  };
  screen.skipHint = &hint.gameObject();

  TimeLapsePlayer* player = screen.gameObject().AddComponent<TimeLapsePlayer>();
  player->image = &picture;
  CelebrationBurst* burst = screen.gameObject().AddComponent<CelebrationBurst>();
  player->burst = burst;
  RectTransform& sparks = Widgets::MakeRect(reveal.gameObject(), "Sparks", {0.0f, 0.0f});
  sparks.StretchToParent();
  for (int i = 0; i < kSparks; ++i) {
    Image& spark = Widgets::MakePanel(sparks.gameObject(), "Spark" + std::to_string(i), Color::White(), 14.0f,
                                      {44.0f, 44.0f});
    spark.raycastTarget = false;
    spark.gameObject().SetActive(false);
    burst->sparks.push_back(&spark);
  }
  screen.timeLapsePlayer = player;
  screen.reveal = &reveal.gameObject();
  screen.revealImage = &picture;

  Image& tapArea = Widgets::MakePanel(reveal.gameObject(), "ReplayTapArea", Color::Clear());
  tapArea.rectTransform().StretchToParent();
  Button* skip = tapArea.gameObject().AddComponent<Button>();
  OnClick(*skip, screen, &FinishScreen::SkipReplay);
  reveal.gameObject().SetAsFirstSibling();
  reveal.gameObject().SetActive(false);
}

// A notice over everything of the scene that fades by itself.
void AddFadingNotice(GameObject& canvas) {
  RectTransform& root = Widgets::MakeRect(canvas, "Notices");
  root.StretchToParent();
  constexpr Vector2 kPill{760.0f, 110.0f};
  Image& pill = Widgets::MakePanel(root.gameObject(), "Notice", Theme::kText, kPill.y * 0.5f, kPill);
  pill.raycastTarget = false;
  pill.rectTransform().Place({0.5f, 0.0f}, {0.0f, 300.0f}, kPill);
  Text& label = Widgets::MakeLabel(pill.gameObject(), "NoticeText", "", Theme::kTextBody, Theme::kOnAccent,
                                   TextAnchor::MiddleCenter, kPill);
  label.raycastTarget = false;
  label.rectTransform().StretchToParent(24.0f, 0.0f, 24.0f, 0.0f);
  CanvasGroup* group = pill.gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  FadingNotice* notice = root.gameObject().AddComponent<FadingNotice>();
  notice->group = group;
  notice->label = &label;
  pill.gameObject().SetActive(false);
}

FinishScreen& BuildPanel(GameObject& canvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "FinishScreen", kCardSize);
  GameObject& card = frame.card->gameObject();
  FinishScreen* screen = frame.root->AddComponent<FinishScreen>();
  // The reveal lies under the card: first among the panel's children.
  AddReveal(*frame.root, *screen);
  screen->card = &card;

  screen->title = &SceneKit::AddCentredText(card, "Title", Tr("Picture finished"), Theme::kTextTitle * 0.8f, Theme::kText,
                                            kTitleTop, 96.0f, true);
  screen->finishImage = &AddPreview(card, *screen);

  Button& close = Widgets::MakeIconButton(card, "CloseButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 104.0f);
  RectTransform::Of(close.gameObject())->Place({1.0f, 1.0f}, {-Theme::kSpacing, -Theme::kSpacing}, {104.0f, 104.0f});
  OnClick(close, *screen, &FinishScreen::CloseFinishScreen);

  // From the bottom: Done, Share and Replay, then Save and Save replay.
  const float shareBottom = kBottom + Theme::kButtonHeight + Theme::kSpacing;
  const float saveBottom = shareBottom + Theme::kButtonHeight + Theme::kSpacing;
  const float halfOffset = (kHalfButton + Theme::kSpacing) * 0.5f;
  Button& save = SceneKit::AddBottomButton(card, "SaveButton", Tr("Save"), Widgets::ButtonStyle::Secondary, -halfOffset,
                                           saveBottom, kHalfButton);
  OnClick(save, *screen, &FinishScreen::Save);
  Button& saveReplay = SceneKit::AddBottomButton(card, "SaveReplayButton", Tr("Save replay"),
                                                 Widgets::ButtonStyle::Secondary, halfOffset, saveBottom, kHalfButton);
  OnClick(saveReplay, *screen, &FinishScreen::SaveReplay);
  Button& share = SceneKit::AddBottomButton(card, "ShareButton", Tr("Share"), Widgets::ButtonStyle::Secondary,
                                            -halfOffset, shareBottom, kHalfButton);
  OnClick(share, *screen, &FinishScreen::Share);
  Button& replay = SceneKit::AddBottomButton(card, "ReplayButton", Tr("Replay"), Widgets::ButtonStyle::Secondary,
                                             halfOffset, shareBottom, kHalfButton);
  OnClick(replay, *screen, &FinishScreen::Replay);
  Button& confirm =
      SceneKit::AddBottomButton(card, "ConfirmButton", Tr("Done"), Widgets::ButtonStyle::Primary, 0.0f, kBottom, kWideButton);
  OnClick(confirm, *screen, &FinishScreen::ConfirmFinishScreen);

  frame.root->SetActive(false);
  return *screen;
}

// "Finish now": left of the zoom buttons at the top bar's right end.
void AddFinishNowButton(Scene& scene) {
  GameObject* bar = scene.Find("TopBar");
  if (bar == nullptr) return;
  Button& finish = Widgets::MakeIconButton(*bar, "FinishNowButton", IconKind::Check);
  const float x = -Theme::kSpacing * 3.0f - kTopBarButton;
  RectTransform::Of(finish.gameObject())->Place({1.0f, 0.5f}, {x, 0.0f}, {kTopBarButton, kTopBarButton});
  finish.onClick.Subscribe([] {
    if (GameSceneManager* manager = GameSceneManager::Instance()) manager->AskFinishNow();
  });
  // Its name under it: an icon alone does not say that it ends the picture.
  // On a solid pill, so the zoomed picture does not show through it.
  constexpr Vector2 kPill{kTopBarButton * 1.3f, 44.0f};
  Image& pill = Widgets::MakePanel(finish.gameObject(), "CaptionBack", Theme::kSurface, kPill.y * 0.5f, kPill);
  pill.raycastTarget = false;
  pill.rectTransform().Place({0.5f, 0.0f}, {0.0f, -50.0f}, kPill);
  Text& caption = Widgets::MakeLabel(pill.gameObject(), "Caption", TrContext("top bar caption", "Finish"), Theme::kTextSmall, Theme::kTextMuted,
                                     TextAnchor::MiddleCenter, kPill);
  caption.raycastTarget = false;
  caption.SetFit(TextFit::Shrink);
  caption.rectTransform().StretchToParent();
}

}  // namespace

FinishScreen& Build(Scene& scene) {
  GameObject* popups = scene.CreateRoot("PopupCanvas");
  SceneKit::MakeCanvas(*popups, SceneKit::kPopupLayer);
  FinishScreen& screen = BuildPanel(*popups);
  Popups::BuildFinishNowPopup(*popups);
  AddFadingNotice(*popups);
  Popups::BuildInfoBox(scene);
  if (GameObject* holder = scene.Find("GameSceneManager"))
    if (GameSceneManager* manager = holder->GetComponent<GameSceneManager>())
      manager->finishScreen = &screen.gameObject();
  AddFinishNowButton(scene);
  return screen;
}

}  // namespace velmora::FinishScreenUI
