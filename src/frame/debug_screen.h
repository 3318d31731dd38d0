#pragma once

#include <string>
#include <thread>

#include "frame/singleton.h"
#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace velmora {

// An on-screen log that lives for the whole run: when enableTesting is set,
// every line written to the log on the frame loop's thread is added as a
// text label under content, coloured by its level. Errors and exceptions
// (red) show when errorLog is set, information and assert lines (white)
// when messageLog is set; warnings never show.
class DebugScreen : public PersistentSingleton<DebugScreen> {
 public:
  bool enableTesting = false;
  Prefab textTemplate;  // one line: must add a Text
  Ref<GameObject> content;
  bool messageLog = false;
  bool errorLog = false;

  static constexpr Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color kMessageColor{1.0f, 1.0f, 1.0f, 1.0f};

  // Removes every line.
  void ClearLog_Button();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLogMessage(const std::string& condition, const std::string& stackTrace, LogLevel type);
  void ShowMessage(const std::string& msg, const Color& color);

  int subscription_ = 0;
  bool showing_ = false;
  std::thread::id frameThread_;
};

}  // namespace velmora
