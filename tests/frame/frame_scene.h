#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "frame/singleton_execution_manager.h"
#include "frame/toggle_button.h"
#include "platform/scene/engine.h"
#include "platform/ui/font.h"

namespace velmora::testing {

// Runs a function in its Update step, so a test can act from inside a frame
// as the app's own code does.
class DuringFrame : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

// An engine with the singleton pass, booted into scenes the test describes
// with builder functions. The shared list of active toggle buttons starts
// absent in every test, as it does when the app starts.
class FrameSceneTest : public ::testing::Test {
 protected:
  FrameSceneTest() {
    Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
    ToggleButton::currentActives.reset();
    SingletonExecutionManager::Install(engine);
  }
  ~FrameSceneTest() override { ToggleButton::currentActives.reset(); }

  void Scene(const std::string& name, std::function<void(velmora::Scene&)> build) {
    engine.RegisterScene(name, std::move(build));
  }
  void Boot(const std::string& name) { ASSERT_TRUE(engine.Boot(name)); }
  void Frame(int n = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Runs action inside the next frame's per-frame steps, then ends that frame.
  void InFrame(std::function<void()> action, float dt = 1.0f / 60.0f) {
    runner()->action = std::move(action);
    engine.Step(dt);
  }

  Engine engine;

 private:
  DuringFrame* runner() {
    if (!runner_) runner_ = engine.CreateObject("TestRunner")->AddComponent<DuringFrame>();
    return runner_.get();
  }
  Ref<DuringFrame> runner_;
};

}  // namespace velmora::testing
