#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/game_runner.h"
#include "app/scenes/scenes.h"
#include "frame/loading_screen.h"
#include "frame/toggle_button.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "storage/persistent_data.h"
#include "support/temp_dir.h"

namespace velmora::testing {

// The whole app in the headless backend, started from the start-up scene
// as a player starts it, with its storage in a fresh folder.
class AppSessionTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr LocalDate kSessionDay{2027, 3, 10};

  explicit AppSessionTest(SceneOptions options = {}, int width = 540, int height = 960)
      : options_(options), width_(width), height_(height) {
    options_.backgroundWork = false;  // frames here take no real time
  }

  void SetUp() override {
    DataFolder::Override(data_.path());
    ToggleButton::currentActives.reset();
    // A set day, so nothing here depends on the day the tests run.
    clock = std::make_shared<SetClock>(kSessionDay, 12.0 * 3600.0, [this] { return engine.time().time; });
    engine.services().Provide<Clock>(clock);
    SetUpGameEngine(engine, options_);
    backend = std::make_unique<HeadlessBackend>(engine, width_, height_);
    ASSERT_TRUE(engine.Boot(kSplashScene));
  }
  void TearDown() override {
    backend.reset();
    DataFolder::ClearOverride();
    ToggleButton::currentActives.reset();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  std::string SceneName() { return engine.activeScene().name(); }
  static bool OverlayShown() {
    LoadingScreen* loading = LoadingScreen::Instance();
    return loading && loading->gameObject().activeInHierarchy();
  }
  // Steps until the menu is up (the start-up scene waits its delay first).
  void ReachMenu() {
    for (int i = 0; i < 600 && SceneName() != kMenuScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kMenuScene);
    Frames();
  }

  // The centre of a shown object of the active scene in screenshot
  // coordinates (pixels, origin top-left), as a script names it.
  std::string ScriptPointOf(const std::string& name) {
    GameObject* object = engine.activeScene().Find(name);
    EXPECT_NE(object, nullptr) << "no object " << name << " in " << SceneName();
    if (!object) return "0 0";
    return ScriptPointOf(*object);
  }
  std::string ScriptPointOf(GameObject& object) {
    EXPECT_TRUE(object.activeInHierarchy()) << object.name() << " is hidden";
    const Rect r = RectTransform::Of(object)->ScreenRect(nullptr);
    std::ostringstream point;
    point << static_cast<int>(r.center().x) << " " << static_cast<int>(static_cast<float>(height_) - r.center().y);
    return point.str();
  }
  // Runs script lines through the scripted runner; returns its status.
  int Run(const std::string& text) {
    ParsedScript parsed = ParseScript(text);
    EXPECT_FALSE(parsed.error) << (parsed.error ? parsed.error->message : "");
    if (parsed.error) return 2;
    ScriptError error;
    const int status = RunScript(*backend, parsed.commands, kFrame, &error);
    EXPECT_EQ(status, 0) << "line " << error.line << ": " << error.message;
    return status;
  }
  // Hands `picture` to the game scene as a catalogue tile hands a new
  // picture over (saved as Saved/NAME.jpg, nothing painted), then steps
  // until the scene has started.
  void PlayNewPicture(RasterPtr picture, const std::string& name) {
    PersistentData* storage = PersistentData::Instance();
    ASSERT_NE(storage, nullptr);
    storage->AssignMainTexture(std::move(picture), storage->SAVED_PATH + "/" + name + ".jpg");
    storage->inProgress = false;
    storage->imageData = std::make_shared<ImageData>();
    engine.LoadScene(kGameScene);
    for (int i = 0; i < 20 && SceneName() != kGameScene; ++i) Frames();
    ASSERT_EQ(SceneName(), kGameScene);
    Frames(3);
  }
  // A tap on the named object through the scripted runner.
  void Tap(const std::string& name) { Run("tap " + ScriptPointOf(name) + "\n"); }
  // What the screen shows now, as the script's `dump` writes it.
  nlohmann::json Dump() {
    const auto file = dumps_.path() / ("screen-" + std::to_string(++dumpCount_) + ".json");
    Run("dump " + file.string() + "\n");
    const auto text = Files::ReadAllText(file);
    EXPECT_TRUE(text) << file;
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }

  Engine engine;
  std::unique_ptr<HeadlessBackend> backend;
  std::shared_ptr<SetClock> clock;  // the run's day: noon of kSessionDay, then game time

 private:
  SceneOptions options_;
  int width_;
  int height_;
  TempDir data_;
  TempDir dumps_;
  int dumpCount_ = 0;
};

}  // namespace velmora::testing
