// The camera's live view over the fake device layer: frames read without
// blocking, the newest one handed to the frame loop once, the device's
// failure reported, and a frame stored as a photo the decoder reads back.
#include "platform/device/camera_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/image_codec.h"
#include "platform/device/camera_desktop.h"
#include "platform/device/video_capture_fake.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// The frame number the default fake paints into every pixel's blue.
int FrameNumberOf(const Raster& frame) { return ChannelToByte(frame.GetPixel(0, 0).b); }

// Gives null when the stream does not open, with the reason already reported, so callers assert
// the result before using it. With background set the feed reads on its own; otherwise frames are
// read only when Poll is called.
std::unique_ptr<CameraFeed> OpenFeed(const std::shared_ptr<FakeVideoDevice>& io, bool background) {
  std::string error;
  std::unique_ptr<VideoStream> stream = VideoStream::Open(io, "/dev/video0", &error);
  EXPECT_TRUE(stream) << error;
  return stream ? std::make_unique<CameraFeed>(std::move(stream), background) : nullptr;
}

TEST(CameraFeed, APolledFeedShowsEachNewFrameOnceAndWaitsWithoutBlocking) {
  auto io = std::make_shared<FakeVideoDevice>();
  // Every second read finds a frame, so the first poll comes up empty.
  io->devices["/dev/video0"] = {.readyEvery = 2, .framesPerSecond = 25};
  const std::unique_ptr<CameraFeed> feed = OpenFeed(io, false);
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->framesPerSecond(), 25.0);
  RasterPtr shown;
  // Frame loop steps: a read that finds no frame shows nothing new.
  const struct {
    // Whether this poll brings a frame that was not handed over before.
    bool newFrame;
    // The frame held after the step, which stays the old one when nothing new came; -1 means none
    // has arrived yet.
    int frameNumber;
  } steps[] = {{false, -1}, {true, 0}, {false, 0}, {true, 1}, {false, 1}, {true, 2}};
  // Polls 1, 3 and 5 find nothing, while polls 2, 4 and 6 bring frames 0, 1 and 2.
  for (const auto& step : steps) {
    feed->Poll();
    EXPECT_EQ(feed->TakeNewFrame(shown), step.newFrame);
    EXPECT_FALSE(feed->TakeNewFrame(shown)) << "a frame is handed over once";
    if (step.frameNumber >= 0) {
      ASSERT_TRUE(shown);
      EXPECT_EQ(FrameNumberOf(*shown), step.frameNumber);
    }
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width(), 64);
  EXPECT_EQ(shown->height(), 48);
  // Six polls delivered three frames; the empty reads are not counted.
  EXPECT_EQ(feed->framesDelivered(), 3u);
  EXPECT_TRUE(feed->failure().empty());
}

TEST(CameraFeed, AThreadedFeedKeepsUpWithTheCameraAndClosesTheDeviceWhenItEnds) {
  auto io = std::make_shared<FakeVideoDevice>();
  // At 200 frames a second a new frame is due every 5 ms, so four of them need about 20 ms.
  io->devices["/dev/video0"] = {.framesPerSecond = 200, .paced = true};
  std::unique_ptr<CameraFeed> feed = OpenFeed(io, true);
  ASSERT_TRUE(feed);
  RasterPtr shown;
  int lastShown = -1;
  int newer = 0;
  // The loop allows at least two seconds of sleeping, and its limit turns a stuck feed into a
  // failed check instead of a hang.
  for (int i = 0; i < 2000 && newer < 4; ++i) {
    feed->Poll();  // nothing to do for a threaded feed
    if (feed->TakeNewFrame(shown)) {
      // The numbers must rise but may jump, since a slow loop gets the newest frame and misses
      // those in between.
      EXPECT_GT(FrameNumberOf(*shown), lastShown) << "only newer frames";
      lastShown = FrameNumberOf(*shown);
      ++newer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(newer, 4);
  // The device count is read only after the feed is destroyed, which must have ended the reading
  // and closed the device by then. The test's own share of the fake keeps it alive for that check.
  feed.reset();
  EXPECT_EQ(io->open, 0);
}

TEST(CameraFeed, ACameraThatStopsSendingSaysSoAndKeepsTheLastFrame) {
  auto io = std::make_shared<FakeVideoDevice>();
  // Reads count from 0, so frames 0 and 1 arrive and the third read fails.
  io->devices["/dev/video0"] = {.failReadAt = 2};
  const std::unique_ptr<CameraFeed> feed = OpenFeed(io, false);
  ASSERT_TRUE(feed);
  RasterPtr shown;
  // The fourth turn polls a feed that has already failed, which is what the last check on the
  // frame count needs.
  for (int i = 0; i < 4; ++i) {
    feed->Poll();
    // The result is ignored because the last two turns bring nothing; shown then has to keep frame
    // 1.
    feed->TakeNewFrame(shown);
  }
  EXPECT_NE(feed->failure().find("stopped sending"), std::string::npos) << feed->failure();
  ASSERT_TRUE(shown);
  EXPECT_EQ(FrameNumberOf(*shown), 1);
  EXPECT_EQ(io->frames, 2) << "no reads after the failure";
}

TEST(CameraFeed, AStoredFrameIsAPhotoTheDecoderReadsBack) {
  auto io = std::make_shared<FakeVideoDevice>();
  // With the default settings the first read already finds a frame, so a single poll is enough.
  io->devices["/dev/video0"] = {};
  const std::unique_ptr<CameraFeed> feed = OpenFeed(io, false);
  ASSERT_TRUE(feed);
  RasterPtr shown;
  feed->Poll();
  ASSERT_TRUE(feed->TakeNewFrame(shown));
  std::string error;
  const std::string path = StoreCameraPhoto(*shown, &error);
  ASSERT_FALSE(path.empty()) << error;
  const RasterPtr photo = ImageCodec::DecodeFile(path, 0, &error);
  // Removed before the checks, so a failed assertion leaves no file behind; the decoded picture no
  // longer needs it.
  std::filesystem::remove(path);
  ASSERT_TRUE(photo) << error;
  ASSERT_EQ(photo->width(), 64);
  EXPECT_EQ(photo->RawBytes().size(), shown->RawBytes().size());
  // Equal bytes mean that storing the photo loses nothing, which a lossy format would not pass.
  EXPECT_TRUE(std::equal(photo->RawBytes().begin(), photo->RawBytes().end(), shown->RawBytes().begin()));
}

TEST(DesktopCameraFeed, OpensTheFirstCapturingDeviceOrSaysWhyNot) {
  testing::TempDir dev;
  auto io = std::make_shared<FakeVideoDevice>();
  DesktopCamera camera(dev.path(), io, false);
  std::string error;
  // No device is registered yet, so the search ends with the general message.
  EXPECT_FALSE(camera.OpenFeed(&error));
  EXPECT_EQ(error, "no camera found");

  // The first node cannot capture and has to be passed over. The unusual 32 by 16 size of the
  // second proves which one was opened.
  io->devices[(dev.path() / "video0").string()] = {.capture = false};
  io->devices[(dev.path() / "video1").string()] = {.width = 32, .height = 16};
  error.clear();
  const std::unique_ptr<CameraFeed> feed = camera.OpenFeed(&error);
  ASSERT_TRUE(feed) << error;
  RasterPtr shown;
  feed->Poll();
  ASSERT_TRUE(feed->TakeNewFrame(shown));
  EXPECT_EQ(shown->width(), 32);
  EXPECT_EQ(shown->height(), 16);

  // The device still captures but offers no usable format, so the error names that reason instead
  // of saying that no camera was found.
  io->devices[(dev.path() / "video1").string()].rgb = false;
  error.clear();
  EXPECT_FALSE(camera.OpenFeed(&error));
  EXPECT_NE(error.find("no RGB"), std::string::npos) << error;
}

TEST(VideoDeviceList, TheDeviceFolderListsItsVideoNodesInOrder) {
  testing::TempDir dev;
  // Created out of order to show that the result is sorted. Of the other two names, one lacks the
  // prefix and one has letters where the number belongs.
  for (const char* name : {"video2", "null", "video0", "videoplayer"}) std::ofstream(dev.path() / name) << "";
  FakeVideoDevice io;  // only for the desktop's own listing
  // The qualified name calls the base class's listing, which reads the real folder, in place of
  // the fake's.
  const std::vector<std::string> listed = io.VideoDeviceIo::Devices(dev.path());
  EXPECT_EQ(listed, (std::vector<std::string>{(dev.path() / "video0").string(), (dev.path() / "video2").string()}));
}

// libv4l2 itself asks for the capabilities when it opens a file, so a file
// that is no camera does not open.
TEST(Libv4l2Layer, FilesThatAreNoCameraDoNotOpen) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "video0") << "not a device";
  const std::shared_ptr<VideoDeviceIo> io = VideoDeviceIo::Libv4l2();
  // A plain file, a device that is no camera and a path that does not exist must all end in the
  // same message.
  for (const std::string& path : {(dir.path() / "video0").string(), std::string("/dev/null"),
                                  (dir.path() / "video9").string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(CanCapture(*io, path));
    std::string error;
    EXPECT_FALSE(VideoStream::Open(io, path, &error));
    EXPECT_EQ(error, "cannot open the camera " + path);
  }
  DesktopCamera camera(dir.path());
  // The node's name is enough for HasVideoDevice, while HasCamera needs one that opens and can
  // capture.
  EXPECT_TRUE(camera.HasVideoDevice());
  EXPECT_FALSE(camera.HasCamera()) << "a video node that is no camera";
}

}  // namespace
}  // namespace velmora
