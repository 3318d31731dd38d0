#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/ui/icons.h"
#include "platform/ui/text.h"

namespace velmora {

class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

// Builders for the common elements in the app's look (see Theme). Each
// creates a child of `parent` named `name` with a RectTransform placed at
// the parent's centre (set anchors/size afterwards) and returns its main
// component; the object is component->gameObject().
namespace Widgets {

// Turns an object into a screen-space canvas: RectTransform, Canvas and a
// CanvasScaler with the reference resolution and width/height match.
Canvas& MakeScreenCanvas(GameObject& object, int sortingOrder = 0, Vector2 referenceResolution = {1080, 1920},
                         float matchWidthOrHeight = 0.0f);
// Turns an object into a world-space canvas shown by the camera (nullptr: the main camera).
Canvas& MakeWorldCanvas(GameObject& object, Camera* camera = nullptr);

// An empty element.
RectTransform& MakeRect(GameObject& parent, std::string name, Vector2 size = {100, 100});
// A tinted panel; radius > 0 rounds its corners.
Image& MakePanel(GameObject& parent, std::string name, const Color& color, float radius = 0.0f,
                 Vector2 size = {100, 100});
// A label that fills its element; raycastTarget is off.
Text& MakeLabel(GameObject& parent, std::string name, std::string text, float fontSize, const Color& color,
                TextAnchor alignment = TextAnchor::MiddleCenter, Vector2 size = {400, 80});
// An icon drawn by the program, size x size units (raster of the same pixel size).
Image& MakeIcon(GameObject& parent, std::string name, IconKind kind, const Color& color, float size = 72.0f);

enum class ButtonStyle {
  Primary,    // accent fill, white label
  Secondary,  // white fill, accent outline and label
  Quiet,      // no fill, text-coloured label
};
// A rounded button with a child label named "Label" (text empty: no label).
Button& MakeButton(GameObject& parent, std::string name, std::string label, ButtonStyle style = ButtonStyle::Primary,
                   Vector2 size = {480, 128});
// A round button with an icon child named "Icon".
Button& MakeIconButton(GameObject& parent, std::string name, IconKind icon, ButtonStyle style = ButtonStyle::Secondary,
                       float diameter = 120.0f);
// A horizontal slider: track "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider& MakeSlider(GameObject& parent, std::string name, float minValue, float maxValue, bool wholeNumbers,
                   Vector2 size = {600, 64});
// A scroll view: child "Viewport" (clipping) holding "Content". The content
// is anchored to the viewport's top edge (vertical) or left edge
// (horizontal), stretched across the other axis, and grows with a
// ContentSizeFitter; add a layout group to it for rows or a grid.
ScrollRect& MakeScrollView(GameObject& parent, std::string name, bool vertical, Vector2 size = {1000, 1200});
// Makes a scroll view made by MakeScrollView scroll along the other axis
// (a layout turned with the screen), its content back at the start.
void SetScrollAxis(ScrollRect& scroll, bool vertical);

}  // namespace Widgets

}  // namespace velmora
