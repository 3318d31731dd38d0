/*
 * Tests the two managers that steer the app between scenes: the splash manager's delayed scene
 * change, and the menu manager's work with the loading overlay, the import popup, the back key and
 * quitting. The fixtures describe their scenes in builder functions, which store Refs to the
 * components they make, so those Refs are usable only after the boot. The tests then step the
 * engine by hand and look at the active scene or the quit flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/loading_screen.h"
#include "frame/main_menu_manager.h"
#include "frame/splash_screen_manager.h"
#include "frame_scene.h"
#include "library/import_popup.h"

namespace velmora::testing {
namespace {

class SplashScreenManagerTest : public FrameSceneTest {
 protected:
  void BootSplash(float delay, bool dontLoad) {
    Scene("Splash", [this, delay, dontLoad](velmora::Scene& s) {
      // The manager's fields are filled in while the scene is built, so they hold before the first
      // frame runs its start step.
      manager = s.CreateRoot("Manager")->AddComponent<SplashScreenManager>();
      manager->nextSceneName = "Menu";
      manager->loadSceneBackupDelay = delay;
      manager->DontLoadScene = dontLoad;
    });
    Scene("Menu", [](velmora::Scene& s) { s.CreateRoot("Menu"); });
    Boot("Splash");
  }
  std::string scene() { return engine.activeScene().name(); }
  Ref<SplashScreenManager> manager;
};

TEST_F(SplashScreenManagerTest, LoadsTheNextSceneOnceTheDelayIsOver) {
  BootSplash(1.0f, false);
  Frame(1, 0.25f);  // start step: the wait begins
  // 0.25 has no rounding error as a float, so the four steps after the start step add up to
  // exactly 1.0 s and the change can be pinned to one frame.
  Frame(3, 0.25f);
  EXPECT_EQ(scene(), "Splash") << "0.75 s of the second have passed";
  Frame(1, 0.25f);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(SplashScreenManagerTest, WithDontLoadSceneItStaysUntilLoadNextScene) {
  BootSplash(0.5f, true);
  // Twenty steps of 0.25 s are 5 s, ten times the delay, so a timer that still ran would have
  // changed the scene.
  Frame(20, 0.25f);
  EXPECT_EQ(scene(), "Splash");
  manager->LoadNextScene();
  Frame();
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(SplashScreenManagerTest, LoadNextSceneDoesNotWaitForTheDelay) {
  BootSplash(100.0f, false);
  Frame();
  manager->LoadNextScene();
  Frame();
  EXPECT_EQ(scene(), "Menu");
}

class MainMenuManagerTest : public FrameSceneTest {
 protected:
  void SetUp() override {
    Scene("Menu", [this](velmora::Scene& s) {
      GameObject* overlay = s.CreateRoot("Loading");
      loading = overlay->AddComponent<LoadingScreen>();
      overlay->SetActive(false);
      menu = s.CreateRoot("Manager")->AddComponent<MainMenuManager>();
      GameObject* popupObject = s.CreateRoot("ImportPopup");
      popup = popupObject->AddComponent<ImportPopup>();
      popupObject->SetActive(false);
    });
    Boot("Menu");
  }
  Ref<LoadingScreen> loading;
  Ref<MainMenuManager> menu;
  Ref<ImportPopup> popup;
};

// Presses the back key in the input phase of every frame while added.
struct PressEscape : FrameSystem {
  void ReadInput(Engine& e) override { e.input().PressKey(Key::Escape); }
};

TEST_F(MainMenuManagerTest, ItsStartLetsTheOverlayOfTheSceneLeftGoAway) {
  // Shown before the first frame, so the menu manager starts with the overlay up. canClose is set
  // by the end of that frame, and the overlay is inactive after the next.
  loading->Show(0.0f);  // as the scene that was left did
  Frame();
  EXPECT_TRUE(loading->canClose);
  Frame();
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

TEST_F(MainMenuManagerTest, TheBackKeyEndsTheAppInTheFrameItGoesDown) {
  Frame(3);
  EXPECT_FALSE(engine.quitRequested());
  // The key goes down in the input phase of the next frame.
  auto press = std::make_shared<PressEscape>();
  engine.AddSystem(press);
  Frame();
  engine.RemoveSystem(press.get());
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuManagerTest, TheBackKeyTakesThePageStepBackBeforeEndingTheApp) {
  int steps = 0;
  // The first call returns true (1 == 1) and uses up the press; the second returns false (2 == 1),
  // so the app ends. The system stays added over both frames, which gives each its own press.
  menu->backStep = [&steps] { return ++steps == 1; };  // one thing to undo, then nothing
  auto press = std::make_shared<PressEscape>();
  engine.AddSystem(press);
  Frame();
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(engine.quitRequested()) << "the page's step back is taken instead";
  Frame();
  engine.RemoveSystem(press.get());
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MainMenuManagerTest, ExitAppEndsTheAppAndOpenImportPopupShowsThePopup) {
  Frame();
  menu->OpenImportPopup();
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_FALSE(engine.quitRequested());
  menu->ExitApp();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace velmora::testing
