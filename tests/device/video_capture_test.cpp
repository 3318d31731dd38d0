#include "platform/device/video_capture.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cstring>
#include <fstream>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/image_codec.h"
#include "platform/device/camera_desktop.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// A camera played in memory: it answers the capability and format calls as
// a V4L2 driver would and gives frames whose pixels name their position and
// frame number (r = x, g = y, b = frame).
class FakeVideoDevice : public VideoDeviceIo {
 public:
  struct Device {
    bool capture = true;
    bool rgb = true;
    int width = 64;
    int height = 48;
    int padding = 8;       // bytes after each row
    int failReadAt = -1;  // the read that fails, counting from 0
  };
  std::map<std::string, Device> devices;
  std::vector<std::string> calls;
  int frames = 0;
  int open = 0;

  int Open(const std::string& path) override {
    calls.push_back("open " + path);
    auto it = devices.find(path);
    if (it == devices.end()) return -1;
    current_ = &it->second;
    ++open;
    return 7;
  }
  int Ioctl(int fd, unsigned long request, void* argument) override {
    if (fd != 7 || !current_) return -1;
    if (request == VIDIOC_QUERYCAP) {
      auto* caps = static_cast<v4l2_capability*>(argument);
      caps->capabilities = V4L2_CAP_DEVICE_CAPS | (current_->capture ? V4L2_CAP_VIDEO_CAPTURE : V4L2_CAP_VIDEO_OUTPUT);
      caps->device_caps = caps->capabilities & ~V4L2_CAP_DEVICE_CAPS;
      return 0;
    }
    if (request == VIDIOC_S_FMT) {
      auto* format = static_cast<v4l2_format*>(argument);
      calls.push_back("format " + std::to_string(format->fmt.pix.width) + "x" + std::to_string(format->fmt.pix.height));
      format->fmt.pix.width = static_cast<uint32_t>(current_->width);
      format->fmt.pix.height = static_cast<uint32_t>(current_->height);
      format->fmt.pix.bytesperline = static_cast<uint32_t>(current_->width * 3 + current_->padding);
      if (!current_->rgb) format->fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
      return 0;
    }
    return -1;
  }
  long Read(int fd, void* buffer, std::size_t size) override {
    if (fd != 7 || !current_ || frames == current_->failReadAt) return -1;
    auto* bytes = static_cast<uint8_t*>(buffer);
    const std::size_t stride = static_cast<std::size_t>(current_->width * 3 + current_->padding);
    for (int y = 0; y < current_->height; ++y)
      for (int x = 0; x < current_->width; ++x) {
        uint8_t* p = bytes + y * stride + x * 3;
        if (static_cast<std::size_t>(p + 3 - bytes) > size) return -1;
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(frames);
      }
    ++frames;
    return static_cast<long>(stride * current_->height);
  }
  void Close(int fd) override {
    if (fd == 7) --open;
  }

 private:
  Device* current_ = nullptr;
};

TEST(CaptureStill, GivesTheFrameAfterTheWarmUpUprightAndOpaque) {
  FakeVideoDevice io;
  io.devices["/dev/video0"] = {};
  std::string error;
  const RasterPtr frame = CaptureStill(io, "/dev/video0", 3, &error);
  ASSERT_TRUE(frame) << error;
  EXPECT_EQ(io.calls, (std::vector<std::string>{"open /dev/video0", "format 640x480"}));
  EXPECT_EQ(io.open, 0) << "the device is closed again";
  ASSERT_EQ(frame->width(), 64);
  ASSERT_EQ(frame->height(), 48);
  EXPECT_EQ(io.frames, 4);
  // The frame's top row is the raster's last row; the row padding is skipped.
  const Color topLeft = frame->GetPixel(0, 47);
  EXPECT_EQ(ChannelToByte(topLeft.r), 0);
  EXPECT_EQ(ChannelToByte(topLeft.g), 0);
  EXPECT_EQ(ChannelToByte(topLeft.b), 3) << "the fourth frame, after three dropped";
  const Color bottomRight = frame->GetPixel(63, 0);
  EXPECT_EQ(ChannelToByte(bottomRight.r), 63);
  EXPECT_EQ(ChannelToByte(bottomRight.g), 47);
  EXPECT_EQ(bottomRight.a, 1.0f);
}

struct FailureCase {
  const char* name;
  FakeVideoDevice::Device device;
  const char* path;
  const char* message;
};

class CaptureFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CaptureFailureTest, SaysWhyAndClosesTheDevice) {
  const FailureCase c = GetParam();
  FakeVideoDevice io;
  io.devices["/dev/video0"] = c.device;
  std::string error;
  EXPECT_FALSE(CaptureStill(io, c.path, 2, &error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  EXPECT_EQ(io.open, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureFailureTest,
                         ::testing::Values(FailureCase{"missing", {}, "/dev/video9", "cannot open"},
                                           FailureCase{"output only", {.capture = false}, "/dev/video0", "not a camera"},
                                           FailureCase{"no RGB", {.rgb = false}, "/dev/video0", "no RGB"},
                                           FailureCase{"read fails", {.failReadAt = 1}, "/dev/video0", "no picture"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// The desktop camera over a folder of device files and the fake layer.
class DesktopCameraTest : public ::testing::Test {
 protected:
  DesktopCameraTest() : io_(std::make_shared<FakeVideoDevice>()) {}
  void AddDevice(const std::string& name, FakeVideoDevice::Device device) {
    std::ofstream(dev_.path() / name) << "";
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
  for (int i = 0; i < 2000 && answers.empty(); ++i) {
    camera.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_FALSE(answers[0].empty());
  std::string error;
  const RasterPtr photo = ImageCodec::DecodeFile(answers[0], 0, &error);
  ASSERT_TRUE(photo) << error;
  EXPECT_EQ(photo->width(), 64);
  EXPECT_EQ(photo->height(), 48);
  EXPECT_EQ(ChannelToByte(photo->GetPixel(10, 47).r), 10);
  std::filesystem::remove(answers[0]);
}

TEST_F(DesktopCameraTest, WithoutACapturingDeviceThereIsNoCameraAndARequestIsCancelled) {
  for (const bool withOutputDevice : {false, true}) {
    SCOPED_TRACE(withOutputDevice);
    if (withOutputDevice) AddDevice("video0", {.capture = false});
    DesktopCamera camera(dev_.path(), io_);
    EXPECT_FALSE(camera.HasCamera());
    std::vector<std::string> answers;
    EXPECT_TRUE(camera.TakePicture([&](const std::string& path) { answers.push_back(path); }, 256, true,
                                   PreferredCamera::Default));
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
  }
}

TEST_F(DesktopCameraTest, AFailedCaptureAnswersWithACancel) {
  AddDevice("video0", {.failReadAt = 0});
  DesktopCamera camera(dev_.path(), io_);
  std::vector<std::string> answers;
  camera.TakePicture([&](const std::string& path) { answers.push_back(path); }, 256, true, PreferredCamera::Default);
  for (int i = 0; i < 2000 && answers.empty(); ++i) {
    camera.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{""}));
  EXPECT_TRUE(camera.LastRequestFailed()) << "a failure, not a cancel";
}

}  // namespace
}  // namespace velmora
