#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "app/scenes/library_ui.h"
#include "frame/continue_popup.h"
#include "frame/singleton_execution_manager.h"
#include "library/image_data_holder.h"
#include "library/ui_image_button.h"
#include "library/unlock_popup.h"
#include "platform/core/files.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "storage/persistent_data.h"
#include "storage/progress_file.h"
#include "support/temp_dir.h"

namespace velmora::testing {

// Storage from a first scene, kept for the run, with a catalogue the test
// fills; a menu scene the test describes, with the continue question and
// the unlock popup; and an empty game scene to change to.
class LibraryTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kMenu = "Menu";

  LibraryTest() {
    DataFolder::Override(data_.path());
    holder.uiImageTemplate = LibraryUi::CatalogueTileTemplate();
    SingletonExecutionManager::Install(engine);
    engine.RegisterScene("Boot", [this](Scene& scene) {
      scene.CreateRoot("PersistentData")->AddComponent<PersistentData>()->imageDataHolder = &holder;
      if (withAds) scene.CreateRoot("AdManager")->AddComponent<AdManager>();
    });
    engine.RegisterScene("SampleScene", [](Scene&) {});
    engine.RegisterScene(kMenu, [this](Scene& scene) {
      scene.CreateRoot("ContinuePopup")->AddComponent<ContinuePopup>()->gameObject().SetActive(false);
      GameObject* unlock = scene.CreateRoot("UnlockPopup");
      auto* popup = unlock->AddComponent<UnlockPopup>();
      popup->previewImage = &Widgets::MakePanel(*unlock, "Preview", Color::White());
      unlock->SetActive(false);
      if (menu) menu(scene);
    });
  }
  ~LibraryTest() override { DataFolder::ClearOverride(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Boots into storage, then opens the menu and runs its first frames.
  void OpenMenu() {
    if (!PersistentData::Instance()) {
      ASSERT_TRUE(engine.Boot("Boot"));
      Frames(2);
    }
    engine.LoadScene(kMenu);
    Frames(3);
  }
  std::string SceneName() { return engine.activeScene().name(); }
  PersistentData& storage() { return *PersistentData::Instance(); }

  // A w x h picture of one colour per column, so each has its own pixels.
  static RasterPtr Picture(int w = 3, int h = 2) {
    RasterPtr raster = Raster::Create(w, h, PixelFormat::RGBA32);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) raster->SetPixel(x, y, Color{(x % 8) / 8.0f, 0.5f, 1.0f - (y % 8) / 8.0f, 1.0f});
    raster->Apply();
    return raster;
  }
  ImageDataPtr AddPicture(const std::string& id, bool locked = false) {
    auto record = std::make_shared<ImageData>();
    record->ID = id;
    record->texture = Picture();
    record->locked = locked;
    holder.imageDatas.push_back(record);
    return record;
  }
  // A progress file for a picture: its raster, its flags, a coloured preview.
  static void WriteProgress(const std::string& path, const Raster& picture, const CompletedData& flags) {
    ASSERT_TRUE(Files::CreateDirectory(std::filesystem::path(path).parent_path()));
    WriteProgressFile(path, MakeProgressRecord(picture, flags, picture));
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  static void Tap(UIImageButton& tile) {
    PointerEventData click;
    tile.OnPointerClick(click);
  }

  ImageDataHolder holder;
  std::function<void(Scene&)> menu;
  bool withAds = false;  // an ad manager in the first scene, on the network installed by the test
  Engine engine;

 private:
  TempDir data_;
};

}  // namespace velmora::testing
