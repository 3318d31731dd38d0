/*
 * Shows one text at a time on the pill: Show restarts its age, and Update holds it, fades it and
 * then hides the object. Tell is the static way in and falls back to the info box, then to a log
 * warning.
 */
#include "frame/fading_notice.h"

#include <algorithm>

#include "frame/info_box.h"
#include "platform/core/i18n/translation.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace velmora {

void FadingNotice::Tell(const std::string& text) {
  if (FadingNotice* notice = Instance(); notice && notice->group) {
    notice->Show(text);
    return;
  }
  if (InfoBox* box = InfoBox::Instance()) {
    box->Show(text);
    return;
  }
  Log::Warning("No notice or info box to show: " + text);
}

void FadingNotice::Show(const std::string& text) {
  text_ = text;
  age_ = 0.0f;
  if (Text* l = label.get()) l->SetText(Tr(text));
  if (CanvasGroup* g = group.get()) {
    g->alpha = 1.0f;
    g->gameObject().SetActive(true);
  }
}

void FadingNotice::Hide() {
  if (CanvasGroup* g = group.get()) g->gameObject().SetActive(false);
}

bool FadingNotice::shown() const {
  const CanvasGroup* g = group.get();
  return g && g->gameObject().activeInHierarchy();
}

void FadingNotice::Update() {
  CanvasGroup* g = group.get();
  if (!g || !g->gameObject().activeSelf()) return;
  age_ += engine().time().deltaTime;
  // Negative during the hold, so the clamp below keeps alpha at 1: age 1.0 gives -1.2, age 1.85
  // gives 0.5 and alpha 0.5.
  const float fade = (age_ - kShownSeconds) / kFadeSeconds;
  if (fade >= 1.0f) {
    g->gameObject().SetActive(false);
    return;
  }
  g->alpha = 1.0f - std::clamp(fade, 0.0f, 1.0f);
  // The age advances only in Update, so another frame is requested while the notice is up.
  engine().RequestFrame();
}

}  // namespace velmora
