/*
 * Exercises the question asked before a work is deleted. A test boots a scene with or without the
 * popup, hands AskThenDelete a callback that counts its calls, and then gives the popup's answers
 * directly. The callback may run only after Delete and only once, or at once when the scene has no
 * popup to ask with.
 */
#include "library/delete_work_popup.h"

#include <gtest/gtest.h>

#include "frame/singleton_execution_manager.h"
#include "platform/scene/engine.h"

namespace velmora {
namespace {

class DeleteWorkPopupTest : public ::testing::Test {
 protected:
  void Boot(bool withPopup) {
    engine.RegisterScene("A", [withPopup](Scene& scene) {
      if (!withPopup) return;
      GameObject* panel = scene.CreateRoot("DeleteWorkPopup");
      panel->AddComponent<DeleteWorkPopup>();
      // Starts hidden, so a true Shown() later proves that AskThenDelete opened it.
      panel->SetActive(false);
    });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("A"));
  }
  static bool Shown() {
    return DeleteWorkPopup::Instance() && DeleteWorkPopup::Instance()->gameObject().activeSelf();
  }
  Engine engine;
};

TEST_F(DeleteWorkPopupTest, DeletesOnlyWhenConfirmedAndOnlyOnce) {
  Boot(true);
  int deleted = 0;
  AskThenDelete([&] { ++deleted; });
  EXPECT_TRUE(Shown());
  EXPECT_EQ(deleted, 0);
  DeleteWorkPopup::Instance()->Delete();
  DeleteWorkPopup::Instance()->Delete();  // a second tap while it hides
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(DeleteWorkPopupTest, KeepingForgetsTheDeletion) {
  Boot(true);
  int deleted = 0;
  AskThenDelete([&] { ++deleted; });
  DeleteWorkPopup::Instance()->Keep();
  // Delete after Keep must find no pending callback; a popup that was merely hidden would still
  // count to 1 here.
  DeleteWorkPopup::Instance()->Delete();
  EXPECT_EQ(deleted, 0);
  EXPECT_FALSE(Shown());
}

TEST_F(DeleteWorkPopupTest, WithoutTheQuestionInTheSceneItDeletesAtOnce) {
  Boot(false);
  int deleted = 0;
  AskThenDelete([&] { ++deleted; });
  EXPECT_EQ(deleted, 1);
}

}  // namespace
}  // namespace velmora
