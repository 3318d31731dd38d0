#pragma once

#include <map>
#include <string>

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace velmora {

class ScrollRect;

// Where the player was in the menu: the screen, the tab of each tab group
// and how far each page was scrolled, kept on the storage object for the
// whole run, so a menu built again (back from a picture, a new day) opens
// where it was left.
class LibraryPlace : public Component {
 public:
  // The run's place; nullptr without the storage component.
  static LibraryPlace* Kept();

  // The shown page of a group ("MenuScreens", "LibraryTabs", ...), by the
  // stem of its name; empty when none was shown yet.
  std::string Shown(const std::string& group) const;
  void SetShown(const std::string& group, const std::string& stem);
  // The content position of a scroll view, by key; none when not kept.
  const Vector2* Scroll(const std::string& key) const;
  void SetScroll(const std::string& key, Vector2 position);

 private:
  std::map<std::string, std::string> shown_;
  std::map<std::string, Vector2> scroll_;
};

// On a page or screen: records it as its group's shown one whenever it is
// shown.
class ShownPageTracker : public Component {
 public:
  std::string group;  // set in the scene
  std::string stem;   // set in the scene

 protected:
  void OnEnable() override;
};

// On a scroll view: records its content's position as it moves, and at
// first puts it back where it was kept. Content that comes in batches
// (a category page) is scrolled to its end until enough has come.
class ScrollPlaceKeeper : public Component {
 public:
  std::string key;  // set in the scene

 protected:
  void Start() override;
  void Update() override;

 private:
  ScrollRect* Scroll() const;
  bool restoring_ = false;
  Vector2 target_;
  int waitedFrames_ = 0;
  float lastExtent_ = -1.0f;
};

}  // namespace velmora
