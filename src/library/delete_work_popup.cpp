#include "library/delete_work_popup.h"

#include <utility>

namespace velmora {

void DeleteWorkPopup::Open(std::function<void()> deletion) {
  deletion_ = std::move(deletion);
  ShowPopup();
}

void DeleteWorkPopup::Delete() {
  // Taken out first, so a second tap cannot delete twice.
  auto deletion = std::exchange(deletion_, nullptr);
  if (deletion) deletion();
  HidePopup();
}

void DeleteWorkPopup::Keep() {
  deletion_ = nullptr;
  HidePopup();
}

void AskThenDelete(std::function<void()> deletion) {
  if (DeleteWorkPopup* question = DeleteWorkPopup::Instance())
    question->Open(std::move(deletion));
  else if (deletion)
    deletion();
}

}  // namespace velmora
