#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui.h"

namespace velmora::testing {

// An engine with the event system and a headless screen, booted into an
// empty scene that holds one screen-space canvas (1:1 with screen pixels
// unless a test sets a scaler). Tests build their elements under canvas().
class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int width = 540, int height = 960) : width_(width), height_(height) {}

  void SetUp() override {
    Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
    engine_.RegisterScene("UiTest", [this](Scene& scene) {
      GameObject* root = scene.CreateRoot("Canvas");
      canvas_ = &Widgets::MakeScreenCanvas(*root);
      root->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    });
    events_ = EventSystem::Install(engine_);
    backend_ = std::make_unique<HeadlessBackend>(engine_, width_, height_);
    ASSERT_TRUE(engine_.Boot("UiTest"));
  }

  void TearDown() override { backend_.reset(); }

  GameObject& canvas() { return canvas_->gameObject(); }
  Engine& engine() { return engine_; }
  HeadlessBackend& backend() { return *backend_; }
  HeadlessInput& input() { return backend_->input(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
  }
  // A press, one frame held, and the release at the same point.
  void Tap(Vector2 p) {
    input().Down(p);
    Frame();
    input().Up(p);
    Frame();
  }
  // A press, moves in steps to `to`, then the release there.
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    input().Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    input().Up(to);
    Frame();
  }

  // An element placed by its lower-left corner in screen pixels.
  RectTransform& Place(RectTransform& rt, float x, float y, float w, float h) {
    rt.Place({0, 0}, {x, y}, {w, h});
    return rt;
  }

  int width_;
  int height_;
  Engine engine_;
  Canvas* canvas_ = nullptr;
  std::shared_ptr<EventSystem> events_;
  std::unique_ptr<HeadlessBackend> backend_;
};

// Channel-wise closeness of two colours, for pixels read back from a frame.
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.02f) {
  const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                            std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                       << actual.a << ") is not near (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ", " << expected.a << ")";
}

}  // namespace velmora::testing
