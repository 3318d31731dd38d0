#pragma once

#include <functional>

#include "frame/popup.h"

namespace velmora {

// Asks before a picture of the player's works is deleted: a single tap on a
// tile's trash control must not throw away hours of colouring.
class DeleteWorkPopup : public Popup<DeleteWorkPopup> {
 public:
  // Shows the question and keeps the deletion until the next Open.
  void Open(std::function<void()> deletion);
  // Bound to the popup's delete control: deletes, then hides.
  void Delete();
  // Bound to the popup's keep control: hides and deletes nothing.
  void Keep();

 private:
  std::function<void()> deletion_;
};

// Deletes through the question when the scene holds one, else at once.
void AskThenDelete(std::function<void()> deletion);

}  // namespace velmora
