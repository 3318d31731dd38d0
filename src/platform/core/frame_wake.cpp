/*
 * Keeps one process-wide handler behind a mutex. Request runs it with the lock held, so the
 * handler must not call Request or SetHandler.
 */
#include "platform/core/frame_wake.h"

#include <mutex>
#include <utility>

namespace velmora::FrameWake {
namespace {
std::mutex g_mutex;
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void Request() {
  std::lock_guard lock(g_mutex);
  if (Handler()) Handler()();
}

void SetHandler(std::function<void()> handler) {
  std::lock_guard lock(g_mutex);
  Handler() = std::move(handler);
}

}  // namespace velmora::FrameWake
