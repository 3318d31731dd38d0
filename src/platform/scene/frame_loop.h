#pragma once

#include <optional>

namespace velmora {

class Engine;

// Drives an engine frame after frame for a window, and sleeps while nothing
// changes: after two quiet frames in a row (the drawn frame kept as it was,
// no input moved) and with no frame wanted at once, it waits for an input
// event or until the next timed task or timer is due; the time slept passes
// as game time (Engine::PassIdleTime).
class FrameLoop {
 public:
  // What the loop needs of the window it runs in.
  class Host {
   public:
    virtual ~Host() = default;
    // A monotonic clock, in seconds.
    virtual double Now() = 0;
    // Sleeps until an input event arrives or `seconds` have passed
    // (nullopt: until an event arrives).
    virtual void WaitForEvent(std::optional<double> seconds) = 0;
    // Whether the last frame drew anything new (false: it kept the one before).
    virtual bool LastFrameChanged() = 0;
    // Called after each frame with its length, to pace a busy loop where
    // the display does not (no vsync).
    virtual void PaceFrame(double frameSeconds) {}
  };

  // Frames in a row that drew nothing new and saw no input before the loop sleeps.
  static constexpr int kQuietFramesBeforeSleep = 2;
  // The longest frame time a frame is given (a stall counts as one slow frame).
  static constexpr double kLongestFrame = 0.1;

  // Runs until the engine is asked to quit.
  static void Run(Engine& engine, Host& host);
  // One frame and, when the loop may sleep after it, the sleep. Returns
  // whether it slept. `last` is the clock reading of the previous frame.
  static bool Cycle(Engine& engine, Host& host, double& last, int& quietFrames);
};

}  // namespace velmora
