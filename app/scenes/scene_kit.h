#pragma once

#include <functional>
#include <string>

#include "platform/ui/ui.h"

namespace velmora {

struct ScreenShape;

// Building blocks shared by the app's scenes, in the look of Theme: screen
// canvases, the top bar, cards, popup frames and empty-state notes. Sizes
// are units of the 1080 x 1920 reference canvas.
namespace SceneKit {

inline constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
inline constexpr float kTopBarHeight = 200.0f;
inline constexpr float kBottomBarHeight = 210.0f;
// On a landscape screen the menu's bottom bar becomes a rail at the left.
inline constexpr float kSideRailWidth = 260.0f;
inline constexpr float kIconButton = 112.0f;
inline constexpr float kMargin = 48.0f;
inline constexpr float kCardWidth = 900.0f;

// Draw orders of the screen canvases, bottom to top.
inline constexpr int kSceneLayer = 0;
inline constexpr int kPopupLayer = 100;
// Messages (the info box) show above every popup of every scene.
inline constexpr int kMessageLayer = 400;
inline constexpr int kLoadingLayer = 500;
inline constexpr int kDebugLayer = 1000;

// A screen-space canvas on `object` that fits width or height by the
// screen's aspect ratio (ScaleModifier).
Canvas& MakeCanvas(GameObject& object, int sortingOrder);

// A bar along the top edge of `parent`, with a title in the middle.
RectTransform& MakeTopBar(GameObject& parent, const std::string& title);
// An icon button in the top bar, `slot` places from the left edge
// (negative: from the right edge, -1 the rightmost).
Button& AddTopBarButton(RectTransform& bar, const std::string& name, IconKind icon, Widgets::ButtonStyle style,
                        int slot);

// A white rounded card centred in `parent`.
Image& MakeCard(GameObject& parent, const std::string& name, Vector2 size);

// Scales a card of `cardSize` units down (never up) so that it fits the
// canvas (below a bar `top` units high) with a margin on every side.
void FitOnScreen(RectTransform& card, Vector2 cardSize, const ScreenShape& shape, float top = 0.0f);

// A popup's frame: a scrim over the whole screen that takes every press
// (so nothing below reacts), with a card in the middle. The popup
// component goes on `root`, whose showing and hiding is the popup's.
struct PopupFrame {
  GameObject* root = nullptr;
  Image* card = nullptr;
};
// On a screen too small for the card (a landscape one) the card is scaled
// down to fit with a margin.
PopupFrame MakePopupFrame(GameObject& canvas, const std::string& name, Vector2 cardSize);

// A label of body text, centred, placed by its top edge below the top of
// `parent` at `top` units.
Text& AddCentredText(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                     const Color& color, float top, float height, bool bold = false);

// A button placed by its bottom edge at `bottom` units above the bottom of
// `parent`, horizontally at `x` from the parent's centre.
Button& AddBottomButton(GameObject& parent, const std::string& name, const std::string& label,
                        Widgets::ButtonStyle style, float x, float bottom, float width);

// An empty state: a soft round badge with an icon, a title and a muted
// line of explanation, centred in `parent`.
void AddEmptyState(GameObject& parent, IconKind icon, const std::string& title, const std::string& note);

}  // namespace SceneKit

}  // namespace velmora
