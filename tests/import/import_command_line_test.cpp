// --import hands its file to the run's gallery: the first pick of the run
// answers with it, a later one (no file chooser in a headless run) is a
// cancel that leaves the player on the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "app/scenes/scenes.h"
#include "platform/core/files.h"
#include "support/temp_dir.h"
#include "tests/scenarios/photo_sources.h"

namespace velmora {
namespace {

class ImportCommandLineTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::ClearOverride(); }
  // The scene a screen dump of the run names.
  std::string DumpedScene(const std::string& name) {
    std::ifstream file(data_.path() / name);
    EXPECT_TRUE(file.good()) << "no dump " << name;
    if (!file.good()) return "";
    return nlohmann::json::parse(file).value("scene", "");
  }
  testing::TempDir data_;
};

TEST_F(ImportCommandLineTest, TheImportedFileAnswersTheFirstGalleryPickOfTheRun) {
  const std::string photo = testing::WritePhoto(data_.path() / "photo.png", 40, 30);
  const std::string script = (data_.path() / "picks.txt").string();
  const std::string first = (data_.path() / "first.json").string();
  const std::string second = (data_.path() / "second.json").string();
  std::ofstream(script) << "wait 100\ntap @ImportButton\nwait 2\ntap @GalleryButton\nwait 10\ndump " << first
                        << "\ntap @BackButton\nwait 10\ntap @ImportButton\nwait 2\ntap @GalleryButton\nwait 10\ndump "
                        << second << "\n";
  const std::string dir = (data_.path() / "app").string();
  ASSERT_EQ(RunGameCommandLine({"--data-dir", dir, "--headless", "--import", photo, "--script", script}), 0);
  EXPECT_EQ(DumpedScene("first.json"), kImportScene);
  EXPECT_EQ(DumpedScene("second.json"), kMenuScene);
}

TEST_F(ImportCommandLineTest, ImportNeedsAFile) {
  EXPECT_EQ(RunGameCommandLine({"--headless", "--import"}), 2);
}

}  // namespace
}  // namespace velmora
