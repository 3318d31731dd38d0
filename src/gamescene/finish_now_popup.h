#pragma once

#include "frame/popup.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

// Asks before finishing the picture now: unpainted cells would stay grey.
class FinishNowPopup : public Popup<FinishNowPopup> {
 public:
  static constexpr const char* kQuestion = N_("Finish this picture now?");
  static constexpr const char* kNote = N_("Unpainted cells stay grey.");

  // "Finish": hides the question and finishes now (GameSceneManager::FinishGame).
  void Finish();
  // "Keep colouring": hides the question.
  void KeepColouring();
};

}  // namespace velmora
