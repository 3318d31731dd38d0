#include "frame/scale_modifier.h"

#include <gtest/gtest.h>

#include "frame_scene.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

class ScaleModifierTest : public FrameSceneTest {};

// Portrait screens narrower than 9:16 fit the width, the others the
// height; landscape screens the same turned a quarter: the reference turns
// to 1920 x 1080, wider than 16:9 fits the height, the others the width.
TEST_F(ScaleModifierTest, NarrowerThanNineBySixteenFitsTheShortSideOtherwiseTheLongSide) {
  const struct {
    int width, height;
    float match;
    Vector2 reference;
  } cases[] = {
      {1080, 2340, 0.0f, {1080, 1920}},  // 0.4615
      {1080, 2400, 0.0f, {1080, 1920}},
      {1080, 1920, 1.0f, {1080, 1920}},  // exactly 9:16
      {720, 1280, 1.0f, {1080, 1920}},
      {1536, 2048, 1.0f, {1080, 1920}},  // 0.75
      {1000, 1000, 1.0f, {1080, 1920}},  // square counts as portrait
      {2340, 1080, 1.0f, {1920, 1080}},  // wider than 16:9: the height
      {1920, 1080, 0.0f, {1920, 1080}},  // exactly 16:9: the width
      {2048, 1536, 0.0f, {1920, 1080}},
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
    EXPECT_EQ(scaler->referenceResolution, c.reference);
  }
}

// Turning a phone keeps its text and controls the size they were: the
// canvas of 1080 x 1920 and of 1920 x 1080 has the same scale, and so has
// a window of half the pixels (or a HiDPI window of the same points at
// twice the pixels: the scale follows the pixels).
TEST_F(ScaleModifierTest, TurningTheScreenKeepsTheScale) {
  const Vector2 reference{1080, 1920};
  const auto factor = [&](int width, int height) {
    CanvasScaler scaler;
    const ScaleModifier::Choice choice = ScaleModifier::ChoiceFor(width, height, reference);
    scaler.referenceResolution = choice.referenceResolution;
    scaler.matchWidthOrHeight = choice.matchWidthOrHeight;
    return scaler.ComputeScaleFactor(width, height);
  };
  EXPECT_FLOAT_EQ(factor(1080, 1920), 1.0f);
  EXPECT_FLOAT_EQ(factor(1920, 1080), 1.0f);
  EXPECT_FLOAT_EQ(factor(1080, 2340), factor(2340, 1080));
  EXPECT_FLOAT_EQ(factor(540, 960), 0.5f);
  EXPECT_FLOAT_EQ(factor(960, 540), 0.5f);
  EXPECT_FLOAT_EQ(factor(3840, 2160), 2.0f * factor(1920, 1080));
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

// A resized window (or a turned phone) gets the choice for its new shape.
TEST_F(ScaleModifierTest, AResizedOrTurnedScreenIsFollowed) {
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
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
  engine.input().SetScreenSize(1536, 2048);
  Frame();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  engine.input().SetScreenSize(2340, 1080);
  Frame();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  EXPECT_EQ(scaler->referenceResolution, (Vector2{1920, 1080}));
  engine.input().SetScreenSize(1080, 2340);
  Frame();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
  EXPECT_EQ(scaler->referenceResolution, (Vector2{1080, 1920}));
}

}  // namespace
}  // namespace velmora::testing
