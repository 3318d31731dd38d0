#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/rect.h"
#include "platform/scene/object.h"

namespace velmora {

class Engine;
class GameObject;

// One UI object on screen as a scripted run sees it.
struct ScreenObject {
  Ref<GameObject> object;
  std::string name;
  // The part of its rectangle that is on screen (inside its clip and the
  // screen), in screen pixels with the origin at the top-left corner.
  Rect rect;
  std::optional<std::string> text;  // labels only
  // Labels only: the whole rectangle of the label (also where it is clipped
  // or off screen) and the box of its laid-out glyphs, in the same pixels.
  // Text wider or taller than its rectangle spills out of its control.
  std::optional<Rect> labelRect;
  std::optional<Rect> textRect;
  // A press at the centre of rect would reach it: it or a parent handles
  // the pointer, it is enabled, and nothing above it takes the press.
  bool interactable = false;
  std::optional<bool> active;  // toggles only
};

// Every shown UI object with a part on screen, once each, in drawing order.
// Lays the canvases out first.
std::vector<ScreenObject> ListScreenObjects(Engine& engine);

// Whether an object's name answers to `name`: the same name, or the name
// followed by ':' and details (a catalogue tile "Tile:heart" answers to
// "Tile" and to "Tile:heart").
bool NameMatches(const std::string& objectName, const std::string& name);

// The interactable objects whose names answer to `name`, in reading order:
// top to bottom (by the centre's row), then left to right.
std::vector<ScreenObject> FindInteractable(Engine& engine, const std::string& name);

}  // namespace velmora
