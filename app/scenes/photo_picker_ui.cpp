// The look of the in-game photo picker: a full card with a scrolling grid
// of photo tiles, a note when there are none, and a close control.
#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "frame/line_breaks.h"
#include "import/photo_picker.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

void BuildPhotoPicker(GameObject& canvas, const SceneOptions& options) {
  constexpr Vector2 kCard{SceneKit::kCardWidth + 80.0f, 1560.0f};
  constexpr float kTile = 288.0f;  // three columns and their gaps fit the view
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "PhotoPicker", kCard);
  GameObject& card = frame.card->gameObject();
  auto* picker = frame.root->AddComponent<PhotoPicker>();
  picker->backgroundLoading = options.backgroundWork;
  SceneKit::AddCentredText(card, "Title", Tr("Pick a photo"), Theme::kTextTitle * 0.75f, Theme::kText, 48.0f, 80.0f, true);

  ScrollRect& scroll = Widgets::MakeScrollView(card, "PhotoScroll", true, {kCard.x - 60.0f, 100.0f});
  RectTransform& view = *RectTransform::Of(scroll.gameObject());
  view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  view.SetSizeDelta({kCard.x - 60.0f, -190.0f});
  view.SetAnchoredPosition({0.0f, -80.0f});
  auto* grid = scroll.content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {kTile, kTile};
  grid->spacing = {Theme::kSpacing * 0.5f, Theme::kSpacing * 0.5f};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding.left = static_cast<int>((kCard.x - 60.0f - 3.0f * kTile - 2.0f * grid->spacing.x) / 2.0f);
  picker->content = scroll.content;
  picker->viewport = RectTransform::Of(scroll.gameObject());

  Text& empty = SceneKit::AddCentredText(card, "EmptyNote", "", Theme::kTextBody, Theme::kTextMuted, 600.0f, 240.0f);
  // Labels do not wrap: the note is broken into lines that fit the card.
  empty.SetText(BreakLines(Tr("No pictures found in your Pictures or home folder. Drop a picture on the window, or "
                              "start the game with --import FILE."),
                           kCard.x - 2.0f * SceneKit::kMargin, empty.fontSize(), empty.fontStyle()));
  picker->emptyNote = &empty;

  Button& close = Widgets::MakeIconButton(card, "PickerCloseButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 96.0f);
  RectTransform::Of(close.gameObject())->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f});
  close.onClick.Subscribe([ref = Ref<PhotoPicker>(picker)] {
    if (ref) ref->Pick("");
  });
  frame.root->SetActive(false);
}

}  // namespace velmora
