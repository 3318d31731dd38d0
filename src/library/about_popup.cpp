/*
 * Chooses the storage note's text each time the card is enabled, and hides the note where no
 * StoragePersistence service is registered.
 */
#include "library/about_popup.h"

#include "frame/line_breaks.h"
#include "platform/device/storage_persistence.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

void AboutPopup::OnEnable() {
  Text* note = storageNote.get();
  if (note == nullptr) return;
  const auto* persistence = engine().services().Find<StoragePersistence>();
  note->gameObject().SetActive(persistence != nullptr);
  if (persistence == nullptr) return;
  const std::optional<bool> granted = persistence->Granted();
  // granted has three states: no answer yet, agreed and refused; an empty optional must be ruled
  // out before it is read.
  const std::string text = Tr(!granted ? kStorageNotAsked : *granted ? kStorageKept : kStorageMayBeCleared);
  const float width = note->rectTransform().size().x;
  note->SetText(width > 0.0f ? BreakLines(text, width, note->fontSize(), note->fontStyle()) : text);
}

}  // namespace velmora
