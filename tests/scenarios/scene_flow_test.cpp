// Walks every scene change of the app through the scripted runner, with
// the taps a player makes, and watches the loading overlay on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_session.h"
#include "frame/loading_screen.h"
#include "library/about_popup.h"
#include "platform/device/storage_persistence.h"
#include "photo_sources.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// Follows the app from the start-up scene through menu, colouring and import editor and back,
// checking after the taps which scene is active, whether the overlay is up and whether the app was
// asked to end. Where the exact frame matters, TapWatchingOverlay records the overlay frame by
// frame; elsewhere a few extra frames let a scene settle before the next tap. The photo sources
// answer at once, so the import path needs no real gallery or camera. A second fixture runs the
// menu with options for an app that cannot end itself, and a fixed storage answer drives the note
// in the About popup.
class SceneFlowTest : public AppSessionTest {
 protected:
  // The gallery and the camera hand back a photo at once.
  TempDir photos_;
  // Declared after photos_ because members are initialised in that order: the folder has to exist
  // before the photo is written into it, and it outlives the sources.
  PhotoSources sources_{engine, WritePhoto(photos_.path() / "photo.png", 40, 30)};

  // Taps the named object and returns whether the overlay was up at the
  // end of each frame from the press until `after` frames later.
  std::vector<bool> TapWatchingOverlay(const std::string& name, int after) {
    // One entry for the press, one for the release and one for each later frame: `after` = 2 gives
    // four entries.
    std::vector<bool> shown;
    // Looked up once before the press, since the release may already change the scene and take the
    // object with it.
    const std::string point = ScriptPointOf(name);
    Run("down " + point + "\n");
    shown.push_back(OverlayShown());
    Run("up " + point + "\n");
    shown.push_back(OverlayShown());
    for (int i = 0; i < after; ++i) {
      Frames();
      shown.push_back(OverlayShown());
    }
    return shown;
  }
  void ReachImportEditor() {
    ReachMenu();
    Tap("ImportButton");
    Tap("GalleryButton");
    ASSERT_EQ(SceneName(), kImportScene);
    // One more frame lets the overlay of the scene change close, which the test of the way back
    // relies on.
    Frames();
  }
};

TEST_F(SceneFlowTest, TheStartUpSceneStaysForItsDelayThenTheMenuComesWithoutTheOverlay) {
  EXPECT_EQ(SceneName(), kSplashScene);
  int frames = 0;
  bool overlaySeen = false;
  // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the menu never comes.
  while (SceneName() == kSplashScene && frames < 600) {
    Frames();
    ++frames;
    // Accumulated, so that even a single frame with the overlay is remembered.
    overlaySeen |= OverlayShown();
  }
  EXPECT_EQ(SceneName(), kMenuScene);
  // 1.5 s × 60 = 90 frames; 88 to 92 are accepted.
  EXPECT_NEAR(frames, 90, 2) << "a second and a half at 60 frames a second";
  Frames(3);
  overlaySeen |= OverlayShown();
  EXPECT_FALSE(overlaySeen);
}

TEST_F(SceneFlowTest, FromTheMenuToColouringAndBackBehindTheOverlay) {
  ReachMenu();
  // Shown in the first frame of the entered scene, closed by its start step.
  EXPECT_EQ(TapWatchingOverlay("Tile:sample-cottage", 2), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(SceneName(), kGameScene);
  // The way back shows the same pattern: nothing on the press, the overlay in the frame of the
  // release, and nothing from the next frame on.
  EXPECT_EQ(TapWatchingOverlay("BackButton", 2), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(SceneName(), kMenuScene);
}

TEST_F(SceneFlowTest, FromTheMenuToTheImportEditorByEitherSourceAndOnToColouring) {
  for (const char* source : {"GalleryButton", "CameraButton"}) {
    SCOPED_TRACE(source);
    // Only the first round begins in the start-up scene; the second finds itself in the menu
    // already.
    if (SceneName() != kMenuScene) ReachMenu();
    Tap("ImportButton");
    EXPECT_TRUE(engine.activeScene().Find("ImportPopup")->activeSelf());
    EXPECT_EQ(TapWatchingOverlay(source, 2), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(SceneName(), kImportScene);
    EXPECT_EQ(TapWatchingOverlay("ConfirmButton", 2), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(SceneName(), kGameScene);
    Tap("BackButton");
    // Lets the overlay close, as it would swallow the next round's tap on the import button.
    Frames();
    EXPECT_EQ(SceneName(), kMenuScene);
  }
}

TEST_F(SceneFlowTest, BackFromTheImportEditorShowsNoOverlayAtAnyPoint) {
  ReachImportEditor();
  ASSERT_FALSE(OverlayShown());
  int opened = 0;
  // Subscribed only once the editor is reached, so the opening on the way in is not counted. The
  // counter also notices an overlay that opens and closes within one frame, which the record per
  // frame would miss.
  LoadingScreen::Instance()->OnOpen.Subscribe([&] { ++opened; });
  const std::vector<bool> shown = TapWatchingOverlay("BackButton", 3);
  EXPECT_EQ(SceneName(), kMenuScene);
  // Compared with a list of the same length holding only false, here five entries.
  EXPECT_EQ(shown, std::vector<bool>(shown.size(), false));
  EXPECT_EQ(opened, 0);
}

TEST_F(SceneFlowTest, TheBackKeyGoesBackInEverySceneAndEndsTheAppFromTheMenu) {
  Run("key escape\n");
  // Checked after each step and not just at the end; a request made too early would otherwise make
  // the last expectation pass for the wrong reason.
  EXPECT_FALSE(engine.quitRequested()) << "start-up scene";
  ReachMenu();
  Tap("Tile:sample-cottage");
  for (int i = 0; i < 10 && SceneName() != kGameScene; ++i) Frames();
  ASSERT_EQ(SceneName(), kGameScene);
  // Gives the entered scene time to start and its overlay time to close before the key is pressed.
  Frames(2);
  Run("key escape\n");
  for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
  EXPECT_FALSE(engine.quitRequested()) << "colouring scene";
  EXPECT_EQ(SceneName(), kMenuScene) << "back from the colouring scene leads to the menu";
  Frames(2);
  Tap("ImportButton");
  Tap("CameraButton");
  Frames();
  ASSERT_EQ(SceneName(), kImportScene);
  Run("key escape\n");
  for (int i = 0; i < 10 && SceneName() != kMenuScene; ++i) Frames();
  EXPECT_FALSE(engine.quitRequested()) << "import editor";
  EXPECT_EQ(SceneName(), kMenuScene) << "back from the import editor leads to the menu";
  Frames(2);
  Run("key escape\n");
  EXPECT_TRUE(engine.quitRequested()) << "menu";
}

TEST_F(SceneFlowTest, WhileTheOverlayIsUpTheSceneBelowGetsNoTaps) {
  ReachMenu();
  Tap("Tile:sample-cottage");
  // The overlay of the way in has to be gone, or the tap on the back button would be swallowed as
  // well.
  Frames();
  Tap("BackButton");
  // The test means something only if the overlay is really up when the next tap begins.
  ASSERT_TRUE(OverlayShown());
  Tap("ImportButton");  // pressed while the overlay still covers the menu
  EXPECT_FALSE(engine.activeScene().Find("ImportPopup")->activeSelf());
  // The same tap works once the overlay has closed, so it was the overlay that held the first one
  // back.
  Tap("ImportButton");
  EXPECT_TRUE(engine.activeScene().Find("ImportPopup")->activeSelf());
}

TEST_F(SceneFlowTest, TheBackKeyClosesAnOpenPopupBeforeItEndsTheApp) {
  ReachMenu();
  Tap("ImportButton");
  // Stays usable through both key presses, as no scene change happens in between.
  GameObject* popup = engine.activeScene().Find("ImportPopup");
  ASSERT_TRUE(popup->activeSelf());
  Run("key escape\n");
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(engine.quitRequested());
  // One press does one thing: the first closed the popup, and only this one asks the app to end.
  Run("key escape\n");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SceneFlowTest, TheExitButtonEndsTheApp) {
  ReachMenu();
  Tap("ExitButton");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SceneFlowTest, TheImportPopupClosesWithItsCloseControl) {
  ReachMenu();
  // Find returns inactive objects too, so the closed popup can be looked up before it is opened.
  GameObject* popup = engine.activeScene().Find("ImportPopup");
  EXPECT_FALSE(popup->activeSelf());
  Tap("ImportButton");
  EXPECT_TRUE(popup->activeSelf());
  Tap("CloseButton");
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(SceneName(), kMenuScene);
}

TEST_F(SceneFlowTest, TheMenusScreenButtonsAndTabsEachShowOnePage) {
  ReachMenu();
  Scene& menu = engine.activeScene();
  // Asks for the state in the hierarchy because a page inside a hidden screen is not visible, even
  // if its own flag is on.
  auto shown = [&](const char* name) { return menu.Find(name)->activeInHierarchy(); };
  EXPECT_TRUE(shown("LibraryScreen"));
  EXPECT_FALSE(shown("MyWorksScreen"));
  Tap("MyWorksButton");
  EXPECT_FALSE(shown("LibraryScreen"));
  EXPECT_TRUE(shown("MyWorksScreen"));
  Frames();  // the tabs start with their screen
  EXPECT_TRUE(shown("InProgressPage"));
  EXPECT_FALSE(shown("ImportedPage"));
  Tap("FinishedTab");
  EXPECT_FALSE(shown("InProgressPage"));
  EXPECT_TRUE(shown("FinishedPage"));
  Tap("LibraryButton");
  EXPECT_TRUE(shown("LibraryScreen"));
  EXPECT_FALSE(shown("MyWorksScreen"));
}

// The objects of this name in the subtree.
std::vector<GameObject*> FindAll(GameObject& root, const std::string& name) {
  // Scene lookup by name yields a single object, while several lines of the popup may share a
  // name. Inactive objects are collected as well.
  std::vector<GameObject*> found;
  if (root.name() == name) found.push_back(&root);
  // The node itself comes first, then each child's subtree in child order, so the lines keep the
  // order of the tree.
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    std::vector<GameObject*> below = FindAll(*root.child(i), name);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

TEST_F(SceneFlowTest, TheInfoButtonShowsHowToPlayWithTheCreditsAndOkClosesIt) {
  ReachMenu();
  GameObject* about = engine.activeScene().Find("AboutPopup");
  Tap("InfoButton");
  ASSERT_TRUE(about->activeSelf());
  // The labels are joined with line breaks, so a phrase is found only if it stands unbroken within
  // one label.
  std::string text;
  for (const char* name : {"HowToPlay", "Credit"})
    for (GameObject* line : FindAll(*about, name)) text += line->GetComponent<Text>()->text() + "\n";
  for (const char* licence : {"Apache License 2.0", "SIL Open Font License 1.1", "Unicode License", "Pick a picture"})
    EXPECT_NE(text.find(licence), std::string::npos) << licence;
  Tap("AboutOkButton");
  EXPECT_FALSE(about->activeSelf());
}

// A page in the browser cannot end itself: its menu has no close button but
// offers the whole screen, and the back key in the menu only closes popups.
class PageSceneFlowTest : public AppSessionTest {
 protected:
  // Static, because it runs while the base class is still being constructed and no member of this
  // fixture exists yet.
  static SceneOptions PageOptions(int* fullscreenAsked) {
    SceneOptions options;
    options.canEndApp = false;
    options.enterFullscreen = [fullscreenAsked] { ++*fullscreenAsked; };
    return options;
  }
  // Its address is handed to the base before this initialiser runs. That works because the pointer
  // is only kept at that time and first followed when the button is tapped.
  int fullscreenAsked_ = 0;
  PageSceneFlowTest() : AppSessionTest(PageOptions(&fullscreenAsked_)) {}
};

TEST_F(PageSceneFlowTest, TheMenuHasNoCloseButtonAndTheBackKeyThereOnlyClosesPopups) {
  ReachMenu();
  // Null means the button is not in the scene at all; a merely hidden one would still be found.
  EXPECT_EQ(engine.activeScene().Find("ExitButton"), nullptr);
  Tap("ImportButton");
  GameObject* popup = engine.activeScene().Find("ImportPopup");
  ASSERT_TRUE(popup->activeSelf());
  Run("key escape\n");
  EXPECT_FALSE(popup->activeSelf());
  // With no popup left to close, repeated presses must neither end the app nor leave the menu.
  for (int i = 0; i < 3; ++i) Run("key escape\n");
  Frames(2);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(SceneName(), kMenuScene);
  // Still zero before the tap, so the one request counted below comes from the button.
  EXPECT_EQ(fullscreenAsked_, 0);
  Tap("FullscreenButton");
  EXPECT_EQ(fullscreenAsked_, 1);
}

// Where the browser may clear its storage, About says whether it agreed
// to keep the player's works; elsewhere it says nothing about it.
class FixedPersistence : public StoragePersistence {
 public:
  // Empty stands for a question not answered yet, which is different from a refusal (false).
  std::optional<bool> granted;
  std::optional<bool> Granted() const override { return granted; }
};

TEST_F(SceneFlowTest, AboutSaysWhetherTheBrowserKeepsTheWorks) {
  ReachMenu();
  GameObject* about = engine.activeScene().Find("AboutPopup");
  GameObject* note = engine.activeScene().Find("StorageNote");
  ASSERT_NE(note, nullptr);
  Tap("InfoButton");
  EXPECT_FALSE(note->activeInHierarchy()) << "a desktop's files are kept anyway";
  Tap("AboutOkButton");
  // Shared with the services, so the test can change the answer later without providing a new
  // object.
  auto persistence = std::make_shared<FixedPersistence>();
  engine.services().Provide<StoragePersistence>(persistence);
  // Each of the three possible answers has a sentence of its own.
  const std::vector<std::pair<std::optional<bool>, std::string>> cases = {
      {std::nullopt, AboutPopup::kStorageNotAsked},
      {true, AboutPopup::kStorageKept},
      {false, AboutPopup::kStorageMayBeCleared},
  };
  for (const auto& [granted, said] : cases) {
    // Set while the popup is closed: the note has to follow the current answer at each opening and
    // not keep the one from the first.
    persistence->granted = granted;
    Tap("InfoButton");
    ASSERT_TRUE(about->activeSelf());
    ASSERT_TRUE(note->activeInHierarchy());
    std::string text = note->GetComponent<Text>()->text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ(text, said);
    // Closed again so that the next round can open the popup afresh from the menu.
    Tap("AboutOkButton");
  }
}

}  // namespace
}  // namespace velmora::testing
