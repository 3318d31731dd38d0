/*
 * Assembles the info box and three question cards as hidden widget trees and connects their
 * buttons. The info box gets a root canvas of its own on the message layer, while the questions go
 * on a canvas the caller passes in. The question builders share BuildQuestion, which returns the
 * card's root, buttons and note with nothing bound; the builder then adds its popup component to
 * that root and subscribes both buttons. Click handlers hold a Ref to the popup and test it first,
 * so a click after the popup is gone does nothing.
 */
#include "app/scenes/popups.h"

#include "app/scenes/scene_kit.h"
#include "frame/continue_popup.h"
#include "frame/info_box.h"
#include "gamescene/finish_now_popup.h"
#include "library/delete_work_popup.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/scene.h"

namespace velmora::Popups {
namespace {

// The badge hangs 56 units below the card's top and so ends at 56 + 150 = 206; the texts of both
// card kinds start at 236, which leaves 30 units between them. Change these numbers together.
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

InfoBox& BuildInfoBox(Scene& scene) {
  constexpr const char* kCanvasName = "MessageCanvas";
  // The box spends its time hidden, so the search has to take in inactive children. A canvas of
  // this name without an InfoBox does not count as built, and building goes on.
  if (GameObject* built = scene.Find(kCanvasName))
    if (InfoBox* box = built->GetComponentInChildren<InfoBox>(true)) return *box;
  GameObject& canvas = *scene.CreateRoot(kCanvasName);
  SceneKit::MakeCanvas(canvas, SceneKit::kMessageLayer);
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "InfoBox", {SceneKit::kCardWidth, 700.0f});
  GameObject& card = frame.card->gameObject();
  AddBadge(card, IconKind::Info);
  Text& message = SceneKit::AddCentredText(card, "Message", "", Theme::kTextBody, Theme::kText, 236.0f, 240.0f);
  message.SetLineSpacing(1.1f);

  // The component sits on the scrim, the frame's root, so hiding it takes the card along and frees
  // the screen for presses again.
  InfoBox* box = frame.root->AddComponent<InfoBox>();
  box->infoText = &message;
  Button& ok =
      SceneKit::AddBottomButton(card, "OkButton", Tr("OK"), Widgets::ButtonStyle::Primary, 0.0f, kButtonBottom, 420.0f);
  ok.onClick.Subscribe([box = Ref<InfoBox>(box)] {
    if (box) box->HidePopup();
  });
  // Hidden last, once the label and the button are connected; the caller gets a box that is
  // complete but not showing.
  frame.root->SetActive(false);
  return *box;
}

namespace {

// A question card, built hidden: a badge, the question, a note and two
// answer buttons that the caller binds.
struct Question {
  // Plain pointers into the scene's objects: this struct owns nothing and serves to hand the parts
  // to the builder that binds them.
  GameObject* root;
  Button* left;
  Button* right;
  Text* note;
};
// Lays the card out from the top: badge to 206, question 236 to 316, note 326 to 386; the buttons
// are measured from the bottom edge of the 640-unit card. The left button has the secondary style
// and the right one the primary style, so the caller's order of names decides which answer stands
// out.
Question BuildQuestion(GameObject& canvas, const char* name, IconKind icon, const std::string& question,
                       const std::string& note, const char* leftName, const std::string& leftLabel,
                       const char* rightName, const std::string& rightLabel) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, name, {SceneKit::kCardWidth, 640.0f});
  GameObject& card = frame.card->gameObject();
  AddBadge(card, icon);
  SceneKit::AddCentredText(card, "Question", question, Theme::kTextTitle * 0.75f, Theme::kText, 236.0f, 80.0f, true);
  Text& noteText = SceneKit::AddCentredText(card, "Note", note, Theme::kTextSmall, Theme::kTextMuted, 326.0f, 60.0f);
  // Wide enough that the longest answer ("Keep colouring") clears the border.
  constexpr float kWidth = 396.0f;
  // This is how far each button's centre lies from the card's centre, not the space between them:
  // half a button (198) plus half of Theme::kSpacing, so the inner edges end up exactly one
  // kSpacing apart.
  constexpr float kGap = (kWidth + Theme::kSpacing) * 0.5f;
  Button& left = SceneKit::AddBottomButton(card, leftName, leftLabel, Widgets::ButtonStyle::Secondary, -kGap,
                                           kButtonBottom, kWidth);
  Button& right = SceneKit::AddBottomButton(card, rightName, rightLabel, Widgets::ButtonStyle::Primary, kGap,
                                            kButtonBottom, kWidth);
  frame.root->SetActive(false);
  return {frame.root, &left, &right, &noteText};
}

}  // namespace

ContinuePopup& BuildContinuePopup(GameObject& canvas) {
  const Question q = BuildQuestion(canvas, "ContinuePopup", IconKind::Brush, Tr("Continue this picture?"),
                                   Tr("You have coloured part of it already."), "StartOverButton", Tr("Start over"),
                                   "ContinueButton", Tr("Continue"));
  ContinuePopup* popup = q.root->AddComponent<ContinuePopup>();
  // Of the three questions this is the one whose popup is given the note label; the other two keep
  // the note text set at building.
  popup->note = q.note;
  q.left->onClick.Subscribe([ref = Ref<ContinuePopup>(popup)] {
    if (ref) ref->No();
  });
  q.right->onClick.Subscribe([ref = Ref<ContinuePopup>(popup)] {
    if (ref) ref->Yes();
  });
  return *popup;
}

// The deleting answer is on the right in the primary style, and Keep is the quieter one on the
// left. The bindings below have to follow that order, since BuildQuestion knows the buttons by
// side and not by meaning.
DeleteWorkPopup& BuildDeleteWorkPopup(GameObject& canvas) {
  const Question q = BuildQuestion(canvas, "DeleteWorkPopup", IconKind::Trash, Tr("Delete this picture?"),
                                   Tr("Its colouring cannot be brought back."), "KeepButton", Tr("Keep"),
                                   "ConfirmDeleteButton", Tr("Delete"));
  DeleteWorkPopup* popup = q.root->AddComponent<DeleteWorkPopup>();
  q.left->onClick.Subscribe([ref = Ref<DeleteWorkPopup>(popup)] {
    if (ref) ref->Keep();
  });
  q.right->onClick.Subscribe([ref = Ref<DeleteWorkPopup>(popup)] {
    if (ref) ref->Delete();
  });
  return *popup;
}

FinishNowPopup& BuildFinishNowPopup(GameObject& canvas) {
  // The wording lives in FinishNowPopup as constants and is translated here, when the card is
  // built.
  const Question q = BuildQuestion(canvas, "FinishNowPopup", IconKind::Check, Tr(FinishNowPopup::kQuestion),
                                   Tr(FinishNowPopup::kNote), "KeepColouringButton", Tr("Keep colouring"),
                                   "FinishButton", Tr("Finish"));
  FinishNowPopup* popup = q.root->AddComponent<FinishNowPopup>();
  q.left->onClick.Subscribe([ref = Ref<FinishNowPopup>(popup)] {
    if (ref) ref->KeepColouring();
  });
  q.right->onClick.Subscribe([ref = Ref<FinishNowPopup>(popup)] {
    if (ref) ref->Finish();
  });
  return *popup;
}

}  // namespace velmora::Popups
