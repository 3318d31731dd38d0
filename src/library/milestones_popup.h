#pragma once

#include <string>

#include "frame/popup.h"

namespace velmora {

class MilestoneBook;
class RectTransform;
class Text;
struct LocalDate;
struct MilestoneInfo;

// The milestones card: the streak, then every milestone, reached or not
// yet, each with how far the player is. Its rows are made anew each time
// the card opens.
class MilestonesPopup : public Popup<MilestonesPopup> {
 public:
  Ref<RectTransform> list;  // set in the scene: the rows go here, top down
  Ref<Text> streakText;     // set in the scene

  void ShowPopup() override;

  // "Reached", or how far along the player is ("3 of 10").
  static std::string StateOf(const MilestoneInfo& milestone, const MilestoneBook& book, LocalDate today);
};

}  // namespace velmora
