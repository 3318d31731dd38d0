#include "frame/scale_modifier.h"

#include <gtest/gtest.h>

#include "frame_scene.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

class ScaleModifierTest : public FrameSceneTest {};

TEST_F(ScaleModifierTest, NarrowerThanNineBySixteenFitsTheWidthOtherwiseTheHeight) {
  const struct {
    int width, height;
    float match;
  } cases[] = {
      {1080, 2340, 0.0f},                      // 0.4615
      {1080, 2400, 0.0f}, {1080, 1920, 1.0f},  // exactly 9:16
      {720, 1280, 1.0f},  {1536, 2048, 1.0f},  // 0.75
      {1920, 1080, 1.0f},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const std::string name = "Screen" + std::to_string(n++);
    Ref<ScaleModifier> modifier;
    Ref<CanvasScaler> scaler;
    Scene(name, [&](velmora::Scene& s) {
      GameObject* root = s.CreateRoot("Canvas");
      Widgets::MakeScreenCanvas(*root, 0, {1080, 1920}, 0.5f);
      scaler = root->GetComponent<CanvasScaler>();
      modifier = root->AddComponent<ScaleModifier>();
    });
    engine.input().SetScreenSize(c.width, c.height);
    if (n == 1) {
      Boot(name);
    } else {
      engine.LoadScene(name);
      Frame();
    }
    Frame();
    EXPECT_EQ(modifier->canvasScaler, scaler.get());
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
  }
}

TEST_F(ScaleModifierTest, ThePhoneSizesGetTheFactorOfTheFittedSide) {
  Ref<CanvasScaler> scaler;
  Scene("Phone", [&](velmora::Scene& s) {
    GameObject* root = s.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*root, 0, {1080, 1920}, 0.5f);
    scaler = root->GetComponent<CanvasScaler>();
    root->AddComponent<ScaleModifier>();
  });
  engine.input().SetScreenSize(1080, 2340);
  Boot("Phone");
  Frame();
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(1080, 2340), 1.0f) << "the width fits exactly";
}

TEST_F(ScaleModifierTest, ALaterChangeOfTheScreenIsNotFollowed) {
  Ref<CanvasScaler> scaler;
  Scene("Phone", [&](velmora::Scene& s) {
    GameObject* root = s.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*root);
    scaler = root->GetComponent<CanvasScaler>();
    root->AddComponent<ScaleModifier>();
  });
  engine.input().SetScreenSize(1080, 2340);
  Boot("Phone");
  Frame();
  engine.input().SetScreenSize(1536, 2048);
  Frame(3);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

}  // namespace
}  // namespace velmora::testing
