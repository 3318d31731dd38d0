// The look of the game's camera screen: a card with the live picture, a
// note until the first frame, a capture control and a close control.
#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "import/camera_view.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

void BuildCameraView(GameObject& canvas) {
  constexpr Vector2 kCard{SceneKit::kCardWidth + 80.0f, 1100.0f};
  constexpr Vector2 kPicture{kCard.x - 80.0f, (kCard.x - 80.0f) * 0.75f};  // a 4:3 camera fits edge to edge
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "CameraView", kCard);
  GameObject& card = frame.card->gameObject();
  auto* view = frame.root->AddComponent<CameraView>();
  SceneKit::AddCentredText(card, "Title", Tr("Camera"), Theme::kTextTitle * 0.75f, Theme::kText, 48.0f, 80.0f, true);

  Image& backdrop = Widgets::MakePanel(card, "CameraBackdrop", Color::Black(), 24.0f);
  RectTransform::Of(backdrop.gameObject())->Place({0.5f, 1.0f}, {0.0f, -160.0f}, kPicture);
  Image& preview = Widgets::MakePanel(backdrop.gameObject(), "CameraPreview", Color::Black());
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  preview.rectTransform().StretchToParent(0.0f, 0.0f, 0.0f, 0.0f);
  view->preview = &preview;
  Text& waiting = Widgets::MakeLabel(backdrop.gameObject(), "CameraWaitingNote", Tr("Starting the camera\xE2\x80\xA6"),
                                     Theme::kTextBody, Color::White());
  waiting.rectTransform().StretchToParent(0.0f, 0.0f, 0.0f, 0.0f);
  view->waitingNote = &waiting;

  Button& capture =
      SceneKit::AddBottomButton(card, "CaptureButton", Tr("Take photo"), Widgets::ButtonStyle::Primary, 0.0f, 64.0f, 520.0f);
  capture.onClick.Subscribe([ref = Ref<CameraView>(view)] {
    if (ref) ref->Capture();
  });
  Button& close =
      Widgets::MakeIconButton(card, "CameraCloseButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 96.0f);
  RectTransform::Of(close.gameObject())->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f});
  close.onClick.Subscribe([ref = Ref<CameraView>(view)] {
    if (ref) ref->HidePopup();
  });
  frame.root->SetActive(false);
}

}  // namespace velmora
