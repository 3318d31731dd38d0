#pragma once

#include <functional>
#include <string>

#include "scenarios/app_session.h"

namespace velmora::testing {

// A session that shows every screen a player can reach, in turn: the
// start-up, the library (also searching), the three my-works pages, each
// popup of the menu and of the game scene shown alone, the overlays that
// outlive the scenes, the game scene, the finish card and the import editor.
class EveryScreenSession : public AppSessionTest {
 protected:
  using AppSessionTest::AppSessionTest;

  // Called on each screen with its name and the object that holds it, or
  // nullptr when it is the whole screen.
  using Visit = std::function<void(const std::string& screen, GameObject* root)>;

  // Shows them all; `inMenu`, when given, runs once the menu is up.
  void ShowEveryScreen(const Visit& visit, const std::function<void()>& inMenu = {});

 private:
  void ShowPopups(const std::string& scene, const Visit& visit);
  void ReachScene(const std::string& name);
};

}  // namespace velmora::testing
