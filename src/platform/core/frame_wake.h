#pragma once

#include <functional>

namespace velmora {

// Wakes a sleeping window from another thread: a worker that has an answer
// for the frame loop (a file chooser closing) calls Request after storing
// it, so the answer is picked up without waiting for input.
namespace FrameWake {
// Safe from any thread; does nothing while no window listens.
void Request();
// The window's wake-up (nullptr: none). Called on any thread.
void SetHandler(std::function<void()> handler);
}  // namespace FrameWake

}  // namespace velmora
