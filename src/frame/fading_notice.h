#pragma once

#include <string>

#include "frame/singleton.h"
#include "platform/scene/object.h"

namespace velmora {

class CanvasGroup;
class Text;

// A short notice that needs no answer ("File saved to album Velmora"): a
// pill of text that shows for kShownSeconds and fades out over
// kFadeSeconds by itself, letting every press through. Set up in the scene.
class FadingNotice : public SceneSingleton<FadingNotice> {
 public:
  static constexpr float kShownSeconds = 1.6f;
  static constexpr float kFadeSeconds = 0.5f;

  Ref<CanvasGroup> group;  // on the pill's object, which is hidden at rest
  Ref<Text> label;

  // Shows `text` (an English text marked for translation, shown in the
  // player's language) on the scene's notice; a scene without one tells it
  // through the info box. text() is the English text.
  static void Tell(const std::string& text);
  void Show(const std::string& text);
  void Hide();
  bool shown() const;
  const std::string& text() const { return text_; }

 protected:
  void Update() override;

 private:
  std::string text_;
  float age_ = 0.0f;
};

}  // namespace velmora
