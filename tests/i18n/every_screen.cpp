/*
 * Drives one running game session through its screens by scripted taps, calling the visitor after
 * letting frames pass so layout can settle. The order matters: each step starts from the screen
 * the last one left, and the steps change scene from menu to game, back to menu, then to import.
 * ShowPopups works on whichever scene is active, and ReachScene waits for a scene change to
 * finish.
 */
#include "i18n/every_screen.h"

#include <vector>

#include "app/scenes/sample_picture.h"
#include "frame/popup.h"
#include "platform/scene/depth_first.h"
#include "scenarios/photo_sources.h"
#include "support/temp_dir.h"

namespace velmora::testing {

void EveryScreenSession::ShowEveryScreen(const Visit& visit, const std::function<void()>& inMenu) {
  Frames(2);
  visit("start-up", nullptr);
  // A fatal assertion in a helper returns only from that helper; this wrapper makes the tour stop
  // too, instead of tapping on a screen that did not come up.
  ASSERT_NO_FATAL_FAILURE(ReachMenu());
  visit("library", nullptr);

  // Searching: a word nothing answers to, then one difficulty.
  Run("tap @SearchField\ntext zzzz\n");
  Frames(2);
  visit("library, no match", nullptr);
  Run("key backspace\nkey backspace\nkey backspace\nkey backspace\n");
  Tap("DifficultyFilter");
  Frames(2);
  visit("library, one difficulty", nullptr);
  for (int i = 0; i < 3; ++i) Tap("DifficultyFilter");
  Frames(2);

  Tap("MyWorksButton");
  Frames(2);
  visit("my works, in progress", nullptr);
  Tap("ImportedTab");
  Frames(2);
  visit("my works, imported", nullptr);
  Tap("FinishedTab");
  Frames(2);
  visit("my works, finished", nullptr);
  Tap("LibraryButton");
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(ShowPopups("menu", visit));
  if (inMenu) inMenu();

  // The overlays that outlive the scenes.
  for (const char* overlay : {"LoadingScreen", "Video"}) {
    // These objects hang in the persistent area, not under the active scene's roots, so ShowPopups
    // does not come across them.
    GameObject* object = engine.persistentArea().Find(overlay);
    ASSERT_NE(object, nullptr) << overlay;
    object->SetActive(true);
    Frames();
    visit(overlay, object);
    object->SetActive(false);
  }

  // The game scene, its popups and the finish card.
  Run(std::string("tap @Tile:") + kSamplePictureId + "\n");
  ASSERT_NO_FATAL_FAILURE(ReachScene(kGameScene));
  visit("game", nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowPopups("game", visit));
  Tap("FinishNowButton");
  Frames(2);
  Tap("FinishButton");
  Frames(300);
  visit("finish card", engine.activeScene().Find("FinishScreen"));
  Tap("ConfirmButton");
  ASSERT_NO_FATAL_FAILURE(ReachScene(kMenuScene));

  // The import editor, from a photo of the gallery.
  TempDir photos;
  // Declared after `photos`, so it is destroyed before the folder that holds its picture.
  PhotoSources sources(engine, WritePhoto(photos.path() / "photo.png", 80, 60));
  Tap("ImportButton");
  Tap("GalleryButton");
  ASSERT_NO_FATAL_FAILURE(ReachScene(kImportScene));
  visit("import editor", nullptr);
}

void EveryScreenSession::ShowPopups(const std::string& scene, const Visit& visit) {
  // Collected first and shown afterwards, because the frames run while showing may change the tree
  // being walked.
  std::vector<Ref<GameObject>> popups;
  for (const auto& root : engine.activeScene().roots())
    VisitDepthFirst(*root, [&](GameObject& object) {
      for (const auto& c : object.components())
        if (dynamic_cast<PopupPanel*>(c.get())) popups.emplace_back(&object);
    });
  ASSERT_FALSE(popups.empty()) << scene;
  for (const Ref<GameObject>& popup : popups) {
    if (!popup) continue;
    const bool shown = popup->activeSelf();
    popup->SetActive(true);
    Frames(2);
    visit(scene + ", " + popup->name(), popup.get());
    // The visit or its frames may have destroyed the popup, so the reference is tested again
    // before its former state is put back.
    if (popup) popup->SetActive(shown);
    Frames();
  }
}

void EveryScreenSession::ReachScene(const std::string& name) {
  // Stops as soon as the scene is up, and gives up after 30 frames.
  for (int i = 0; i < 30 && SceneName() != name; ++i) Frames();
  ASSERT_EQ(SceneName(), name);
  Frames(2);
}

}  // namespace velmora::testing
