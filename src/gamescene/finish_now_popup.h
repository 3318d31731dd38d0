#pragma once

#include "frame/popup.h"

namespace velmora {

// Asks before finishing the picture now: unpainted cells would stay grey.
class FinishNowPopup : public Popup<FinishNowPopup> {
 public:
  static constexpr const char* kQuestion = "Finish this picture now?";
  static constexpr const char* kNote = "Unpainted cells stay grey.";

  // "Finish": hides the question and finishes now (GameSceneManager::FinishGame).
  void Finish();
  // "Keep colouring": hides the question.
  void KeepColouring();
};

}  // namespace velmora
