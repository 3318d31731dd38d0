/*
 * Boots a small scene with three toggles and checks that a click shows the clicked button and
 * hides the one sharing its ID. The scene callback fills in the three pointers, so they are null
 * until the scene has been built. The fixture therefore registers the scene first, boots it, and
 * steps one frame before a test body runs.
 */
#include <gtest/gtest.h>

#include "frame/singleton_execution_manager.h"
#include "painting/zoom_button_toggle.h"
#include "platform/scene/engine.h"
#include "platform/ui/pointer_events.h"

namespace velmora {
namespace {

class ZoomButtonToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("SampleScene", [this](Scene& scene) {
      zoomIn = Add(scene, "ZoomIn", true);
      zoomOut = Add(scene, "ZoomOut", false);
      other = Add(scene, "OtherGroup", true);
      // Add gave this toggle the shared ID as well; overwriting it puts the toggle in a group of
      // its own.
      other->ID = "SomethingElse";
    });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("SampleScene"));
    engine.Step(1.0f / 60.0f);
  }
  static ZoomButtonToggle* Add(Scene& scene, const char* name, bool activeOnStart) {
    auto* toggle = scene.CreateRoot(name)->AddComponent<ZoomButtonToggle>();
    toggle->ID = "ZoomButton";
    toggle->activeOnStart = activeOnStart;
    return toggle;
  }
  static bool shown(const ZoomButtonToggle* toggle) { return toggle->gameObject().activeSelf(); }

  Engine engine;
  ZoomButtonToggle* zoomIn = nullptr;
  ZoomButtonToggle* zoomOut = nullptr;
  ZoomButtonToggle* other = nullptr;
};

TEST_F(ZoomButtonToggleTest, OnlyTheActiveButtonOfTheGroupIsShown) {
  EXPECT_TRUE(shown(zoomIn));
  EXPECT_FALSE(shown(zoomOut));
  PointerEventData tap;
  // zoomOut is hidden here, so the handler is called directly on an inactive object.
  zoomOut->OnPointerClick(tap);  // selecting the other button of the group
  EXPECT_FALSE(shown(zoomIn));
  EXPECT_TRUE(shown(zoomOut));
  EXPECT_TRUE(shown(other)) << "another group is not touched";
  zoomIn->OnPointerClick(tap);
  EXPECT_TRUE(shown(zoomIn));
  EXPECT_FALSE(shown(zoomOut));
}

}  // namespace
}  // namespace velmora
