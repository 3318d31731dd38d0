/*
 * Creates the shared pieces of the screens from Widgets and Theme: canvases, top bars, cards,
 * popup frames, texts, buttons and empty states. The functions keep no state; they add children to
 * the object passed in and return references into the scene. Offsets called `top` are given as
 * positive distances downwards and negated here, because the y axis points up. MakePopupFrame
 * joins MakeCard with an AdaptiveLayout callback that runs FitOnScreen, so cards follow the
 * screen's shape after they are built.
 */
#include "app/scenes/scene_kit.h"

#include <algorithm>

#include "frame/adaptive_layout.h"
#include "frame/scale_modifier.h"

namespace velmora::SceneKit {

Canvas& MakeCanvas(GameObject& object, int sortingOrder) {
  Canvas& canvas = Widgets::MakeScreenCanvas(object, sortingOrder, kReferenceResolution, 0.0f);
  object.AddComponent<ScaleModifier>();
  return canvas;
}

// With the anchors on both top corners, a width delta of 0 means exactly the parent's width, and
// the top pivot makes the bar's height extend downwards.
RectTransform& MakeTopBar(GameObject& parent, const std::string& title) {
  RectTransform& bar = Widgets::MakeRect(parent, "TopBar");
  bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar.SetPivot({0.5f, 1.0f});
  bar.SetSizeDelta({0.0f, kTopBarHeight});
  bar.SetAnchoredPosition({0.0f, 0.0f});
  // On the 1080-unit canvas a 600-unit title leaves 240 units free at either side for buttons; a
  // longer title shrinks instead of running under them.
  Text& label = Widgets::MakeLabel(bar.gameObject(), "Title", title, Theme::kTextTitle, Theme::kText,
                                   TextAnchor::MiddleCenter, {600.0f, kTopBarHeight});
  label.SetBold(true);
  label.SetFit(TextFit::Shrink);
  return bar;
}

Button& AddTopBarButton(RectTransform& bar, const std::string& name, IconKind icon, Widgets::ButtonStyle style,
                        int slot) {
  Button& button = Widgets::MakeIconButton(bar.gameObject(), name, icon, style, kIconButton);
  const float step = kIconButton + Theme::kSpacing;
  const bool fromRight = slot < 0;
  // Slots 0 and -1 both give no steps, so they sit kMargin (48) from their edge. Slots 1 and -2
  // give one step: 48 + 112 + kSpacing. From the right the offset is negated below, to count
  // inwards.
  const float offset = kMargin + step * static_cast<float>(fromRight ? -slot - 1 : slot);
  RectTransform::Of(button.gameObject())
      ->Place({fromRight ? 1.0f : 0.0f, 0.5f}, {fromRight ? -offset : offset, 0.0f}, {kIconButton, kIconButton});
  return button;
}

Image& MakeCard(GameObject& parent, const std::string& name, Vector2 size) {
  Image& card = Widgets::MakePanel(parent, name, Theme::kSurface, Theme::kRadiusLarge, size);
  card.rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  return card;
}

// The tighter direction decides. A 980 x 1560 card on a 1920 x 1080 canvas has room for 1824 / 980
// = 1.86 across but 984 / 1560 = 0.63 down, so it is drawn at 0.63. `top` reduces the room but
// does not move the card; placing it is up to the caller. Both parts of `cardSize` must be above
// zero.
void FitOnScreen(RectTransform& card, Vector2 cardSize, const ScreenShape& shape, float top) {
  const float room = std::min((shape.canvasSize.x - 2.0f * kMargin) / cardSize.x,
                              (shape.canvasSize.y - top - 2.0f * kMargin) / cardSize.y);
  // The lower bound keeps the scale positive when the bar and margins use up the whole height, as
  // a zero or negative scale would collapse or mirror the card.
  const float scale = std::clamp(room, 0.1f, 1.0f);
  card.SetLocalScale({scale, scale, 1.0f});
}

PopupFrame MakePopupFrame(GameObject& canvas, const std::string& name, Vector2 cardSize) {
  Image& scrim = Widgets::MakePanel(canvas, name, Theme::kScrim);
  scrim.rectTransform().StretchToParent();
  Image& card = MakeCard(scrim.gameObject(), "Card", cardSize);
  // A card taller than a landscape screen shrinks to fit, all of it alike.
  card.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&card.rectTransform()),
                                                             cardSize](const ScreenShape& shape) {
    // This runs long after the frame is built, so it holds its own copy of the size and a Ref that
    // is tested in case the card is gone.
    if (rect) FitOnScreen(*rect, cardSize, shape);
  };
  return {&scrim.gameObject(), &card};
}

Text& AddCentredText(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                     const Color& color, float top, float height, bool bold) {
  Text& label = Widgets::MakeLabel(parent, name, text, fontSize, color, TextAnchor::MiddleCenter);
  RectTransform& rect = label.rectTransform();
  rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  // The width follows the parent less a margin at both sides: 900 - 96 = 804 units on a standard
  // card.
  rect.SetSizeDelta({-2.0f * kMargin, height});
  rect.SetAnchoredPosition({0.0f, -top});
  label.SetBold(bold);
  // Longer translations break into lines, and get smaller where those are too many.
  label.SetFit(TextFit::WrapThenShrink);
  return label;
}

Button& AddBottomButton(GameObject& parent, const std::string& name, const std::string& label,
                        Widgets::ButtonStyle style, float x, float bottom, float width) {
  Button& button = Widgets::MakeButton(parent, name, label, style, {width, Theme::kButtonHeight});
  RectTransform::Of(button.gameObject())->Place({0.5f, 0.0f}, {x, bottom}, {width, Theme::kButtonHeight});
  return button;
}

// Inside the 520-unit group the badge takes 0 to 220, the title 268 to 348 and the note 360 to
// 480, counted from the top. The text offsets build on kBadge, so a larger badge pushes them down
// and needs a taller group.
void AddEmptyState(GameObject& parent, IconKind icon, const std::string& title, const std::string& note) {
  constexpr float kBadge = 220.0f;
  RectTransform& group = Widgets::MakeRect(parent, "EmptyState", {kCardWidth, 520.0f});
  group.Place({0.5f, 0.5f}, {0.0f, 60.0f}, {kCardWidth, 520.0f});
  Image& badge = Widgets::MakePanel(group.gameObject(), "Badge", Theme::kAccentSoft, 0.0f, {kBadge, kBadge});
  badge.SetShape(ImageShape::Ellipse);
  badge.raycastTarget = false;
  badge.rectTransform().Place({0.5f, 1.0f}, {0.0f, 0.0f}, {kBadge, kBadge});
  Widgets::MakeIcon(badge.gameObject(), "Icon", icon, Theme::kAccent, kBadge * 0.5f);
  AddCentredText(group.gameObject(), "Title", title, Theme::kTextTitle * 0.75f, Theme::kText, kBadge + 48.0f, 80.0f,
                 true);
  AddCentredText(group.gameObject(), "Note", note, Theme::kTextSmall, Theme::kTextMuted, kBadge + 140.0f, 120.0f);
}

}  // namespace velmora::SceneKit
