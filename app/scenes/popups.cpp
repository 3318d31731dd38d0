#include "app/scenes/popups.h"

#include "app/scenes/scene_kit.h"
#include "frame/continue_popup.h"
#include "frame/info_box.h"

namespace velmora::Popups {
namespace {

constexpr float kBadge = 150.0f;
constexpr float kButtonBottom = 56.0f;

void AddBadge(GameObject& card, IconKind icon) {
  Image& badge = Widgets::MakePanel(card, "Badge", Theme::kAccentSoft, 0.0f, {kBadge, kBadge});
  badge.SetShape(ImageShape::Ellipse);
  badge.raycastTarget = false;
  badge.rectTransform().Place({0.5f, 1.0f}, {0.0f, -56.0f}, {kBadge, kBadge});
  Widgets::MakeIcon(badge.gameObject(), "Icon", icon, Theme::kAccent, kBadge * 0.5f);
}

}  // namespace

InfoBox& BuildInfoBox(GameObject& canvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "InfoBox", {SceneKit::kCardWidth, 700.0f});
  GameObject& card = frame.card->gameObject();
  AddBadge(card, IconKind::Info);
  Text& message = SceneKit::AddCentredText(card, "Message", "", Theme::kTextBody, Theme::kText, 236.0f, 240.0f);
  message.SetLineSpacing(1.1f);

  InfoBox* box = frame.root->AddComponent<InfoBox>();
  box->infoText = &message;
  Button& ok =
      SceneKit::AddBottomButton(card, "OkButton", "OK", Widgets::ButtonStyle::Primary, 0.0f, kButtonBottom, 420.0f);
  ok.onClick.Subscribe([box = Ref<InfoBox>(box)] {
    if (box) box->HidePopup();
  });
  frame.root->SetActive(false);
  return *box;
}

ContinuePopup& BuildContinuePopup(GameObject& canvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "ContinuePopup", {SceneKit::kCardWidth, 640.0f});
  GameObject& card = frame.card->gameObject();
  AddBadge(card, IconKind::Brush);
  SceneKit::AddCentredText(card, "Question", "Continue this picture?", Theme::kTextTitle * 0.75f, Theme::kText, 236.0f,
                           80.0f, true);
  SceneKit::AddCentredText(card, "Note", "You have coloured part of it already.", Theme::kTextSmall, Theme::kTextMuted,
                           326.0f, 60.0f);

  ContinuePopup* popup = frame.root->AddComponent<ContinuePopup>();
  const Ref<ContinuePopup> ref(popup);
  constexpr float kWidth = 360.0f;
  constexpr float kGap = (kWidth + Theme::kSpacing) * 0.5f;
  Button& restart = SceneKit::AddBottomButton(card, "StartOverButton", "Start over", Widgets::ButtonStyle::Secondary,
                                              -kGap, kButtonBottom, kWidth);
  restart.onClick.Subscribe([ref] {
    if (ref) ref->No();
  });
  Button& resume = SceneKit::AddBottomButton(card, "ContinueButton", "Continue", Widgets::ButtonStyle::Primary, kGap,
                                             kButtonBottom, kWidth);
  resume.onClick.Subscribe([ref] {
    if (ref) ref->Yes();
  });
  frame.root->SetActive(false);
  return *popup;
}

}  // namespace velmora::Popups
