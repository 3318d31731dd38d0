#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LogLevel { Error, Assert, Warning, Information, Exception };

const char* LogLevelName(LogLevel level);

// The process-wide log. Every line goes to the listeners in the order they
// subscribed; lines at warning or worse are also echoed to stderr unless the
// echo is turned off (tests turn it off to keep their output readable).
namespace Log {

using Listener = std::function<void(const std::string& message, const std::string& stackTrace,
                                    LogLevel level)>;

void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Info(std::string_view m) { Write(LogLevel::Information, m); }
inline void Exception(std::string_view m, std::string_view stack = {}) {
  Write(LogLevel::Exception, m, stack);
}

// Returns an id for Unsubscribe.
int Subscribe(Listener listener);
void Unsubscribe(int id);

enum class Echo { None, Warnings, All };
void SetEcho(Echo echo);

}  // namespace Log

// Collects log lines while it lives; for tests and diagnostics.
class LogCapture {
 public:
  struct Line {
    std::string message;
    std::string stackTrace;
    LogLevel level;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace velmora
