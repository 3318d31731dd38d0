/*
 * Builds small hierarchies of game objects in a booted scene and checks the parent and world
 * position that a child's transform reports. Each test reads the parent once, changes the
 * hierarchy, and reads it again, so the second answer cannot be a remembered one. Positions add up
 * along the chain of transforms.
 */
#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/ui/transform.h"

namespace velmora {
namespace {

// The parent transform is remembered between calls; these cases change the
// hierarchy under it and check the answer follows.
class TransformParentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("A", [](Scene&) {});
    engine.Boot("A");
  }
  Transform& Make(GameObject& o, Vector3 position) {
    Transform& t = Transform::Ensure(o);
    t.SetLocalPosition(position);
    return t;
  }
  Engine engine;
};

TEST_F(TransformParentTest, FollowsReparenting) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  Make(*a, {10, 0, 0});
  Make(*b, {0, 20, 0});
  GameObject* child = a->CreateChild("child");
  Transform& t = Make(*child, {1, 1, 0});
  EXPECT_EQ(t.parent(), Transform::Of(*a));
  EXPECT_EQ(t.position(), Vector3(11, 1, 0));
  child->SetParent(b);
  EXPECT_EQ(t.parent(), Transform::Of(*b));
  // The local position (1, 1) is kept when the parent changes, so the sum is now (0 + 1, 20 + 1).
  EXPECT_EQ(t.position(), Vector3(1, 21, 0));
  child->SetParent(nullptr);
  EXPECT_EQ(t.parent(), nullptr);
}

TEST_F(TransformParentTest, SkipsAncestorsWithoutATransformAndNoticesOneAdded) {
  GameObject* top = engine.CreateObject("top");
  Make(*top, {5, 0, 0});
  GameObject* bare = top->CreateChild("bare");
  Transform& t = Make(*bare->CreateChild("leaf"), {0, 0, 0});
  EXPECT_EQ(t.parent(), Transform::Of(*top));
  // No SetParent call happens here, only a new transform on an object already in the chain.
  Transform& middle = Make(*bare, {0, 7, 0});
  EXPECT_EQ(t.parent(), &middle);
  EXPECT_EQ(t.position(), Vector3(5, 7, 0));
}

TEST_F(TransformParentTest, ForgetsADestroyedParentTransform) {
  GameObject* top = engine.CreateObject("top");
  Make(*top, {3, 0, 0});
  GameObject* parent = top->CreateChild("parent");
  Transform& parentTransform = Make(*parent, {0, 4, 0});
  Transform& t = Make(*parent->CreateChild("leaf"), {0, 0, 0});
  EXPECT_EQ(t.parent(), &parentTransform);
  // The frame stepped next comes before the checks, which fix the answer only from then on.
  engine.Destroy(&parentTransform);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(t.parent(), Transform::Of(*top));
  EXPECT_EQ(t.position(), Vector3(3, 0, 0));
}

}  // namespace
}  // namespace velmora
