// The camera button with a webcam: the game's camera screen shows the live
// frames of the device, the capture control takes the frame on screen into
// the import editor, and closing it changes nothing. The webcam is the fake
// device layer under the desktop camera; everything is driven through the
// scripted runner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app_session.h"
#include "frame/info_box.h"
#include "import/camera_view.h"
#include "import/create_import_scene_controller.h"
#include "platform/device/camera_desktop.h"
#include "platform/device/video_capture_fake.h"
#include "storage/persistent_data.h"

namespace velmora::testing {
namespace {

class CameraPreviewTest : public AppSessionTest {
 protected:
  void SetUp() override {
    AppSessionTest::SetUp();
    // Half of the reads find the next frame not there yet, as between a
    // 30-a-second camera's frames.
    io_->devices["/dev/video0"] = {.width = 64, .height = 48, .readyEvery = 2};
    camera_ = std::make_shared<DesktopCamera>("/dev", io_, false);
    engine.services().Provide<DeviceCamera>(camera_);
    ReachMenu();
    before_ = PersistentData::Instance()->GetMainTexture();
  }
  void TearDown() override {
    engine.services().Withdraw<DeviceCamera>(camera_.get());
    AppSessionTest::TearDown();
  }
  CameraView& OpenCamera() {
    Run("tap @ImportButton\nwait 2\ntap @CameraButton\nwait 2\n");
    CameraView* view = CameraView::Instance();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // The number the fake device films into every pixel's blue.
  static int FrameNumberOnScreen(const CameraView& view) {
    EXPECT_TRUE(view.preview->texture());
    return view.preview->texture() ? ChannelToByte(view.preview->texture()->GetPixel(5, 5).b) : -1;
  }

  // The photo files this process stored for the camera.
  static std::vector<std::filesystem::path> StoredCameraPhotos() {
    std::vector<std::filesystem::path> found;
    const std::string prefix = "velmora-camera-" + std::to_string(getpid()) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  std::shared_ptr<FakeVideoDevice> io_ = std::make_shared<FakeVideoDevice>();
  std::shared_ptr<DesktopCamera> camera_;
  RasterPtr before_;
};

TEST_F(CameraPreviewTest, ThePreviewFollowsTheCameraAndCaptureTakesTheFrameOnScreenToTheEditor) {
  CameraView& view = OpenCamera();
  ASSERT_TRUE(view.gameObject().activeInHierarchy());
  EXPECT_FALSE(OverlayShown()) << "the camera screen is the screen now";
  EXPECT_EQ(io_->open, 1);
  const int first = FrameNumberOnScreen(view);
  EXPECT_FALSE(view.waitingNote->gameObject().activeSelf());

  Run("wait 6\n");
  const int later = FrameNumberOnScreen(view);
  EXPECT_EQ(later, first + 3) << "a new frame every second frame loop step, each shown";
  EXPECT_EQ(view.shownFrames(), later + 1);

  Run("tap @CaptureButton\nwait 4\n");
  ASSERT_EQ(SceneName(), kImportScene);
  EXPECT_EQ(io_->open, 0) << "the camera is off once the photo is taken";
  EXPECT_TRUE(StoredCameraPhotos().empty()) << "the stored photo is gone once it was read";
  const RasterPtr photo = PersistentData::Instance()->GetMainTexture();
  ASSERT_TRUE(photo);
  ASSERT_EQ(photo->width(), 64);
  ASSERT_EQ(photo->height(), 48);
  EXPECT_EQ(photo->filterMode(), FilterMode::Point);
  EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
  // The photo is the frame on screen when the capture was tapped (the tap
  // itself takes a frame loop step, in which the next frame may come), as
  // the camera filmed it.
  const int taken = ChannelToByte(photo->GetPixel(0, 0).b);
  EXPECT_GE(taken, later);
  EXPECT_LE(taken, later + 1);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{10, 47}, std::pair{40, 20}}) {
    const Color c = photo->GetPixel(x, y);
    EXPECT_EQ(ChannelToByte(c.r), x);
    EXPECT_EQ(ChannelToByte(c.g), 47 - y) << "the camera's top row is the picture's top row";
    EXPECT_EQ(ChannelToByte(c.b), taken);
    EXPECT_EQ(c.a, 1.0f);
  }
  ASSERT_NE(CreateImportSceneController::Instance(), nullptr);
  EXPECT_EQ(CreateImportSceneController::Instance()->importedImage->texture()->width(), 32);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(CameraPreviewTest, CloseAndTheBackKeyTurnTheCameraOffAndChangeNothing) {
  for (const char* leave : {"tap @CameraCloseButton\n", "key escape\n"}) {
    SCOPED_TRACE(leave);
    CameraView& view = OpenCamera();
    Run("wait 3\n");
    ASSERT_GT(view.shownFrames(), 0);
    Run(std::string(leave) + "wait 2\n");
    EXPECT_FALSE(view.gameObject().activeInHierarchy());
    EXPECT_EQ(io_->open, 0);
    EXPECT_EQ(SceneName(), kMenuScene);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(PersistentData::Instance()->GetMainTexture(), before_);
    EXPECT_EQ(PersistentData::Instance()->textureSavePath, "");
    Run("tap @CloseButton\nwait 1\n");  // the import popup
  }
}

TEST_F(CameraPreviewTest, ACameraThatStopsSendingClosesItsScreenWithAMessage) {
  io_->devices["/dev/video0"].failReadAt = 2;
  CameraView& view = OpenCamera();
  Run("wait 8\n");
  EXPECT_FALSE(view.gameObject().activeInHierarchy());
  EXPECT_EQ(io_->open, 0);
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_FALSE(OverlayShown());
  InfoBox* box = InfoBox::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->gameObject().activeSelf());
  EXPECT_NE(box->infoText->text().find("camera could not"), std::string::npos) << box->infoText->text();
  EXPECT_EQ(PersistentData::Instance()->GetMainTexture(), before_);
}

TEST_F(CameraPreviewTest, ACaptureBeforeTheFirstFrameWaitsForIt) {
  io_->devices["/dev/video0"].readyEvery = 1000;
  CameraView& view = OpenCamera();
  EXPECT_TRUE(view.waitingNote->gameObject().activeSelf());
  Run("tap @CaptureButton\nwait 2\n");
  EXPECT_TRUE(view.gameObject().activeInHierarchy()) << "nothing to take yet";
  EXPECT_EQ(SceneName(), kMenuScene);
}

}  // namespace
}  // namespace velmora::testing
