#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/game_runner.h"
#include "platform/core/files.h"
#include "platform/device/camera.h"
#include "platform/device/gallery_picker.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

class ImportCommandLineTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GalleryPicker::Install(nullptr);
    DeviceCamera::Install(nullptr);
    DataFolder::ClearOverride();
  }
  testing::TempDir data_;
};

TEST_F(ImportCommandLineTest, TheImportedFileAnswersTheFirstGalleryPickOfTheRun) {
  const std::string photo = (data_.path() / "photo.png").string();
  const std::string dir = data_.path().string();
  ASSERT_EQ(RunGameCommandLine({"--data-dir", dir, "--headless", "--import", photo, "--frames", "1"}), 0);
  GalleryPicker* gallery = GalleryPicker::Installed();
  ASSERT_NE(gallery, nullptr);
  ASSERT_NE(DeviceCamera::Installed(), nullptr);
  std::vector<std::string> answers;
  const auto collect = [&](const std::string& path) { answers.push_back(path); };
  gallery->GetImageFromGallery(collect, "", "image/*");
  // A headless run opens no file chooser: the second pick is a cancel.
  gallery->GetImageFromGallery(collect, "", "image/*");
  EXPECT_EQ(answers, (std::vector<std::string>{photo, ""}));
}

TEST_F(ImportCommandLineTest, ImportNeedsAFile) {
  EXPECT_EQ(RunGameCommandLine({"--headless", "--import"}), 2);
}

}  // namespace
}  // namespace velmora
