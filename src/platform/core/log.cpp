/*
 * Sends log lines to stderr and to subscribed listeners, with one process-wide state behind one
 * mutex. Write holds that mutex while the listeners run, so lines from several threads reach them
 * one at a time. LogCapture is such a listener, subscribed from its constructor until its
 * destructor.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace velmora {
namespace {

struct LogState {
  // Recursive because Write calls listeners with the lock held, and a listener may itself write,
  // subscribe or unsubscribe on the same thread.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  Log::Echo echo = Log::Echo::Warnings;
};

LogState& State() {
  // Built on first use, so logging also works during the start-up of other static objects.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Warning: return "warning";
    case LogLevel::Information: return "information";
    case LogLevel::Exception: return "exception";
  }
  return "unknown";
}

namespace Log {

void Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const std::string text(message);
  const std::string stack(stackTrace);
  // Under Warnings, everything but Information is echoed, Exception and Assert included.
  const bool echo = state.echo == Echo::All ||
                    (state.echo == Echo::Warnings && level != LogLevel::Information);
  if (echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  // Copy so a listener may subscribe or unsubscribe while being called.
  const auto listeners = state.listeners;
  // A listener removed during this loop still gets the current line, and one added during it
  // starts with the next.
  for (const auto& [id, listener] : listeners) listener(text, stack, level);
}

int Subscribe(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Unsubscribe(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void SetEcho(Echo echo) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.echo = echo;
}

}  // namespace Log

LogCapture::LogCapture()
    : id_(Log::Subscribe([this](const std::string& m, const std::string& s, LogLevel l) {
        lines_.push_back({m, s, l});
      })) {}

// The listener holds `this`, so it must be gone before the object is.
LogCapture::~LogCapture() { Log::Unsubscribe(id_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const Line& line : lines_)
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace velmora
