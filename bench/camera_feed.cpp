// The camera screen's share of a frame: handing the newest 640 x 480 camera
// frame, read on the feed's own thread, to the raster on screen (a copy
// and a commit), which the frame loop does once for every camera frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/device/camera_feed.h"
#include "platform/device/video_capture_fake.h"

namespace velmora {
namespace {

void BM_CameraFrameHandOver(benchmark::State& state) {
  auto io = std::make_shared<FakeVideoDevice>();
  // A camera that films as fast as it is read, so a new frame is always waiting.
  io->devices["/dev/video0"] = {.width = 640, .height = 480, .padding = 0};
  io->paint = [](int frame, int x, int y, uint8_t* rgb) {
    rgb[0] = static_cast<uint8_t>(x + frame), rgb[1] = static_cast<uint8_t>(y), rgb[2] = 128;
  };
  std::string error;
  CameraFeed feed(VideoStream::Open(io, "/dev/video0", &error), true);
  RasterPtr shown;
  uint64_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();  // until the camera has a frame not shown yet
    while (feed.framesDelivered() <= taken) std::this_thread::yield();
    state.ResumeTiming();
    if (!feed.TakeNewFrame(shown)) state.SkipWithError("no new frame");
    taken = feed.framesDelivered();
  }
}
BENCHMARK(BM_CameraFrameHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
