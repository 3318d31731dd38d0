/*
 * Builds interface elements from scene objects and components, the larger ones out of the smaller:
 * MakeRect creates the child object, MakePanel, MakeLabel and MakeIcon add a graphic to it, and
 * buttons, sliders and scroll views combine these. Decorative parts have raycastTarget switched
 * off, so that presses reach the graphic meant to take them. Several steps read what an earlier
 * one set, such as the outline copying its background's shape, so their order matters. The
 * returned references point to components that belong to the scene objects.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/theme.h"

namespace velmora::Widgets {

Canvas& MakeScreenCanvas(GameObject& object, int sortingOrder, Vector2 referenceResolution, float matchWidthOrHeight) {
  RectTransform::Ensure(object);
  // Components already there are reused, so a second call on the same object changes its settings
  // and does not add another canvas or scaler.
  auto* canvas = object.GetComponent<Canvas>();
  if (!canvas) canvas = object.AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = object.GetComponent<CanvasScaler>();
  if (!scaler) scaler = object.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = matchWidthOrHeight;
  return *canvas;
}

Canvas& MakeWorldCanvas(GameObject& object, Camera* camera) {
  RectTransform& rt = RectTransform::Ensure(object);
  rt.SetSizeDelta({0, 0});
  auto* canvas = object.GetComponent<Canvas>();
  if (!canvas) canvas = object.AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->worldCamera = camera;
  return *canvas;
}

RectTransform& MakeRect(GameObject& parent, std::string name, Vector2 size) {
  GameObject* object = parent.CreateChild(std::move(name));
  RectTransform& rt = RectTransform::Ensure(*object);
  rt.SetSizeDelta(size);
  return rt;
}

Image& MakePanel(GameObject& parent, std::string name, const Color& color, float radius, Vector2 size) {
  RectTransform& rt = MakeRect(parent, std::move(name), size);
  auto* image = rt.gameObject().AddComponent<Image>();
  image->SetColor(color);
  if (radius > 0.0f) image->SetCornerRadius(radius);
  return *image;
}

Text& MakeLabel(GameObject& parent, std::string name, std::string text, float fontSize, const Color& color,
                TextAnchor alignment, Vector2 size) {
  RectTransform& rt = MakeRect(parent, std::move(name), size);
  auto* label = rt.gameObject().AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->raycastTarget = false;
  return *label;
}

// The raster is made in white and the image tints it, so the colour can be changed later without
// drawing again. Its side is twice the size, held within 8 to 512 pixels: 72 units give 144, 3
// units give 8 and 300 units give 512.
Image& MakeIcon(GameObject& parent, std::string name, IconKind kind, const Color& color, float size) {
  RectTransform& rt = MakeRect(parent, std::move(name), {size, size});
  auto* image = rt.gameObject().AddComponent<Image>();
  // Drawn at twice the size so it stays crisp on dense screens.
  image->SetTexture(Icons::Make(kind, std::clamp(static_cast<int>(std::ceil(size * 2.0f)), 8, 512), Color::White()));
  image->SetColor(color);
  image->raycastTarget = false;
  return *image;
}

namespace {
// What a style comes down to: the background's tint, the tint of the label or icon on it, and
// whether it gets an outline.
struct StyleColors {
  Color fill;
  Color content;
  bool outline;
};
StyleColors ColorsOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return {Theme::kAccent, Theme::kOnAccent, false};
    case ButtonStyle::Secondary:
      return {Theme::kSurface, Theme::kAccent, true};
    case ButtonStyle::Quiet:
      // White with zero alpha: nothing shows, but the button still has a background image as its
      // target.
      return {Color{1, 1, 1, 0}, Theme::kText, false};
  }
  // Reached only with a value outside the enumerators, which then looks like Primary.
  return {Theme::kAccent, Theme::kOnAccent, false};
}

// Makes a finished background pressable and adds the ring if the style has one. The ring copies
// the corner radius and shape as they are now, so the caller must set both before this call.
Button& AddButton(Image& background, const StyleColors& colors) {
  auto* button = background.gameObject().AddComponent<Button>();
  button->targetGraphic = &background;
  if (colors.outline) {
    // A soft ring in the accent colour around the white face.
    Image& ring = MakePanel(background.gameObject(), "Outline", Theme::kAccent, background.cornerRadius());
    // Stretched, so the ring follows the button when its size is changed afterwards.
    ring.rectTransform().StretchToParent();
    ring.SetShape(background.shape());
    ring.SetOutlineWidth(4.0f);
    ring.raycastTarget = false;
  }
  return *button;
}
}  // namespace

Button& MakeButton(GameObject& parent, std::string name, std::string label, ButtonStyle style, Vector2 size) {
  const StyleColors colors = ColorsOf(style);
  // Half the height is the largest radius that fits, giving fully round ends on low buttons: a
  // height of 128 takes kRadiusLarge, 44, while a height of 60 takes 30.
  Image& background = MakePanel(parent, std::move(name), colors.fill, std::min(size.y * 0.5f, Theme::kRadiusLarge), size);
  Button& button = AddButton(background, colors);
  if (!label.empty()) {
    // The font follows the height only on low buttons: 128 * 0.4 is 51.2, so kTextBody, 40,
    // applies; a height of 50 gives 20.
    Text& text = MakeLabel(background.gameObject(), "Label", std::move(label), std::min(Theme::kTextBody, size.y * 0.4f),
                           colors.content, TextAnchor::MiddleCenter, size);
    text.SetBold(true);
    text.SetFit(TextFit::Shrink);
    // Replaces the size given above: the label now follows the button, 16 units in from each side,
    // and a long text shrinks to that width.
    text.rectTransform().StretchToParent(16, 0, 16, 0);
  }
  return button;
}

Button& MakeIconButton(GameObject& parent, std::string name, IconKind icon, ButtonStyle style, float diameter) {
  const StyleColors colors = ColorsOf(style);
  Image& background = MakePanel(parent, std::move(name), colors.fill, 0.0f, {diameter, diameter});
  // Has to come before AddButton, or the ring would copy the shape the panel had before.
  background.SetShape(ImageShape::Ellipse);
  Button& button = AddButton(background, colors);
  MakeIcon(background.gameObject(), "Icon", icon, colors.content, diameter * 0.55f);
  return button;
}

Slider& MakeSlider(GameObject& parent, std::string name, float minValue, float maxValue, bool wholeNumbers, Vector2 size) {
  RectTransform& root = MakeRect(parent, std::move(name), size);
  GameObject& o = root.gameObject();
  // A quarter of the height, but at least 4: a height of 64 gives a track of 16 with end radius 8,
  // a height of 12 gives 4 instead of 3.
  const float track = std::max(size.y * 0.25f, 4.0f);
  Image& background = MakePanel(o, "Background", Theme::kSurfaceMuted, track * 0.5f);
  // Anchored to both sides at mid height with no extra width, so the track is as wide as the
  // slider even after it is resized.
  background.rectTransform().SetAnchors({0, 0.5f}, {1, 0.5f});
  background.rectTransform().SetSizeDelta({0, track});
  // The root takes the presses, so the whole height is easy to hit.
  auto* hit = o.AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});

  RectTransform& fillArea = MakeRect(o, "Fill Area");
  fillArea.SetAnchors({0, 0.5f}, {1, 0.5f});
  fillArea.SetSizeDelta({0, track});
  Image& fill = MakePanel(fillArea.gameObject(), "Fill", Theme::kAccent, track * 0.5f);
  fill.raycastTarget = false;
  fill.rectTransform().SetSizeDelta({0, 0});

  RectTransform& handleArea = MakeRect(o, "Handle Slide Area");
  // Inset by half the handle's width on both sides, so the handle can sit at either end without
  // sticking out: at 600 x 64 its centre has 536 units to travel.
  handleArea.StretchToParent(size.y * 0.5f, 0, size.y * 0.5f, 0);
  Image& handle = MakePanel(handleArea.gameObject(), "Handle", Theme::kSurface, 0.0f, {size.y, 0});
  handle.SetShape(ImageShape::Ellipse);
  handle.raycastTarget = false;
  Image& handleRing = MakePanel(handle.gameObject(), "Ring", Theme::kAccent);
  handleRing.rectTransform().StretchToParent();
  handleRing.SetShape(ImageShape::Ellipse);
  handleRing.SetOutlineWidth(std::max(size.y * 0.08f, 2.0f));
  handleRing.raycastTarget = false;

  auto* slider = o.AddComponent<Slider>();
  // The slider moves these two parts, so they are built before it and handed over here.
  slider->fillRect = &fill.rectTransform();
  slider->handleRect = &handle.rectTransform();
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetWholeNumbers(wholeNumbers);
  // Set last, when the range and the whole-number rule are in place, and without notifying, so
  // that building a slider raises no change.
  slider->SetValueWithoutNotify(minValue);
  return *slider;
}

ScrollRect& MakeScrollView(GameObject& parent, std::string name, bool vertical, Vector2 size) {
  RectTransform& root = MakeRect(parent, std::move(name), size);
  GameObject& o = root.gameObject();
  // A clear image makes the whole view take drags, also between rows.
  auto* hit = o.AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});
  RectTransform& viewport = MakeRect(o, "Viewport");
  viewport.StretchToParent();
  viewport.gameObject().AddComponent<RectMask2D>();
  RectTransform& content = MakeRect(viewport.gameObject(), "Content");
  // Must be there before SetScrollAxis runs, which looks it up to choose the direction of growth.
  content.gameObject().AddComponent<ContentSizeFitter>();
  auto* scroll = o.AddComponent<ScrollRect>();
  scroll->viewport = &viewport;
  // Also needed before SetScrollAxis, which leaves the layout alone when there is no content.
  scroll->content = &content;
  SetScrollAxis(*scroll, vertical);
  return *scroll;
}

// Lays the content out afresh for one axis, whatever the other one left behind, so it serves both
// a new view and one being turned.
void SetScrollAxis(ScrollRect& scroll, bool vertical) {
  scroll.vertical = vertical;
  scroll.horizontal = !vertical;
  // Ends any movement still going along the old axis.
  scroll.StopMovement();
  RectTransform* content = scroll.content.get();
  if (!content) return;
  if (vertical) {
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the content grows downwards as rows are added and its start
    // stays in place; the other branch does the same from the left edge.
    content->SetPivot({0.5f, 1});
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
  }
  // Drops the length fitted along the old axis, which would otherwise widen the content beyond the
  // viewport now that this axis is stretched.
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  if (auto* fitter = content->GetComponent<ContentSizeFitter>()) {
    // Only the scrolling axis is fitted to the content; fitting the other as well would override
    // the stretch set by the anchors.
    fitter->verticalFit = vertical ? FitMode::PreferredSize : FitMode::Unconstrained;
    fitter->horizontalFit = vertical ? FitMode::Unconstrained : FitMode::PreferredSize;
  }
}

}  // namespace velmora::Widgets
