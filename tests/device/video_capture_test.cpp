/*
 * Tests still capture and the desktop camera over a fake video layer, so no real device is needed.
 * The settings of each fake device decide when a read finds a frame or fails, and its counters
 * show what was opened, read and closed. A direct capture returns its picture or an error text at
 * once. The desktop camera answers through a callback instead, which may take repeated calls to
 * Poll.
 */
#include "platform/device/video_capture.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cstring>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/image_codec.h"
#include "platform/device/camera_desktop.h"
#include "platform/device/video_capture_fake.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

TEST(CaptureStill, GivesTheFrameAfterTheWarmUpUprightAndOpaque) {
  auto io = std::make_shared<FakeVideoDevice>();
  io->devices["/dev/video0"] = {.readyEvery = 3};  // two of three reads find no frame yet
  std::string error;
  // The 3 is the number of warm-up frames to drop before the one that is kept.
  const RasterPtr frame = CaptureStill(io, "/dev/video0", 3, &error);
  ASSERT_TRUE(frame) << error;
  EXPECT_EQ(io->calls, (std::vector<std::string>{"open /dev/video0", "format 640x480"}));
  EXPECT_EQ(io->open, 0) << "the device is closed again";
  ASSERT_EQ(frame->width(), 64);
  ASSERT_EQ(frame->height(), 48);
  // Three dropped and one kept make four frames; at one frame in three reads that takes twelve
  // reads. Empty reads must not count as warm-up.
  EXPECT_EQ(io->frames, 4);
  // The frame's top row is the raster's last row; the row padding is skipped.
  const Color topLeft = frame->GetPixel(0, 47);
  EXPECT_EQ(ChannelToByte(topLeft.r), 0);
  EXPECT_EQ(ChannelToByte(topLeft.g), 0);
  EXPECT_EQ(ChannelToByte(topLeft.b), 3) << "the fourth frame, after three dropped";
  const Color bottomRight = frame->GetPixel(63, 0);
  // The fake paints the column into red and the row, counted from the top, into green. Column 63
  // and row 47 at the raster's bottom right therefore prove both the flip and the row stride.
  EXPECT_EQ(ChannelToByte(bottomRight.r), 63);
  EXPECT_EQ(ChannelToByte(bottomRight.g), 47);
  // RGB data carries no alpha, so the capture has to fill it in.
  EXPECT_EQ(bottomRight.a, 1.0f);
}

// The device is always registered as /dev/video0, while path is what the test asks for, so the two
// can differ. The message need only be a part of the error.
struct FailureCase {
  const char* name;
  FakeVideoDevice::Device device;
  const char* path;
  const char* message;
};

class CaptureFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CaptureFailureTest, SaysWhyAndClosesTheDevice) {
  const FailureCase c = GetParam();
  auto io = std::make_shared<FakeVideoDevice>();
  io->devices["/dev/video0"] = c.device;
  std::string error;
  EXPECT_FALSE(CaptureStill(io, c.path, 2, &error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  // The count must return to 0 on failure too, including when reading had already begun.
  EXPECT_EQ(io->open, 0);
}

// With failReadAt at 1 the first read succeeds and the second fails, still within the two warm-up
// frames.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureFailureTest,
                         ::testing::Values(FailureCase{"missing", {}, "/dev/video9", "cannot open"},
                                           FailureCase{"output only", {.capture = false}, "/dev/video0", "not a camera"},
                                           FailureCase{"no RGB", {.rgb = false}, "/dev/video0", "no RGB"},
                                           FailureCase{"read fails", {.failReadAt = 1}, "/dev/video0", "no picture"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "no RGB"
                           // becomes "no_RGB".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// The desktop camera over a folder of device files and the fake layer.
class DesktopCameraTest : public ::testing::Test {
 protected:
  DesktopCameraTest() : io_(std::make_shared<FakeVideoDevice>()) {}
  // The device exists only in the fake's map and no file is made. Its key must lie under the
  // folder given to the camera, or the camera would not find it.
  void AddDevice(const std::string& name, FakeVideoDevice::Device device) {
    io_->devices[(dev_.path() / name).string()] = device;
  }
  testing::TempDir dev_;
  std::shared_ptr<FakeVideoDevice> io_;
};

TEST_F(DesktopCameraTest, TakesAPhotoWithTheFirstDeviceThatCapturesAndAnswersInPoll) {
  AddDevice("video0", {.capture = false});  // e.g. a codec's output node
  AddDevice("video1", {});
  DesktopCamera camera(dev_.path(), io_);
  EXPECT_TRUE(camera.HasCamera());
  EXPECT_EQ(camera.CaptureDevice(), (dev_.path() / "video1").string());
  std::vector<std::string> answers;
  ASSERT_TRUE(camera.TakePicture([&](const std::string& path) { answers.push_back(path); }, 256, true,
                                 PreferredCamera::Default));
  // Polls for at least two seconds if need be, then lets the size check fail instead of waiting
  // forever.
  for (int i = 0; i < 2000 && answers.empty(); ++i) {
    camera.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answers.size(), 1u);
  // A path means a photo was taken; an empty string is the answer for a cancel.
  ASSERT_FALSE(answers[0].empty());
  std::string error;
  const RasterPtr photo = ImageCodec::DecodeFile(answers[0], 0, &error);
  ASSERT_TRUE(photo) << error;
  EXPECT_EQ(photo->width(), 64);
  EXPECT_EQ(photo->height(), 48);
  // Row 47 is the top of the picture, and column 10 has red 10.
  EXPECT_EQ(ChannelToByte(photo->GetPixel(10, 47).r), 10);
  // The camera leaves the photo file to the caller, so the test deletes it.
  std::filesystem::remove(answers[0]);
}

TEST_F(DesktopCameraTest, WithoutACapturingDeviceThereIsNoCameraAndARequestIsCancelled) {
  // The first round has no device at all, the second one that cannot capture; both must behave the
  // same.
  for (const bool withOutputDevice : {false, true}) {
    SCOPED_TRACE(withOutputDevice);
    if (withOutputDevice) AddDevice("video0", {.capture = false});
    DesktopCamera camera(dev_.path(), io_);
    EXPECT_FALSE(camera.HasCamera());
    std::vector<std::string> answers;
    // The request is accepted even without a camera, and the empty answer arrives before the call
    // returns, with no Poll.
    EXPECT_TRUE(camera.TakePicture([&](const std::string& path) { answers.push_back(path); }, 256, true,
                                   PreferredCamera::Default));
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
  }
}

TEST_F(DesktopCameraTest, AFailedCaptureAnswersWithACancel) {
  // The device can capture, so it is chosen and the request starts; its very first read then
  // fails.
  AddDevice("video0", {.failReadAt = 0});
  DesktopCamera camera(dev_.path(), io_);
  std::vector<std::string> answers;
  camera.TakePicture([&](const std::string& path) { answers.push_back(path); }, 256, true, PreferredCamera::Default);
  for (int i = 0; i < 2000 && answers.empty(); ++i) {
    camera.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{""}));
  // The callback gets the same empty path in both cases, so only this flag tells them apart.
  EXPECT_TRUE(camera.LastRequestFailed()) << "a failure, not a cancel";
}

}  // namespace
}  // namespace velmora
