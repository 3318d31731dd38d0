/*
 * Restores a card's stored progress when it starts, then shows the matching preview and hands a
 * tap to PictureOpener.
 */
#include "library/picture_card.h"

#include "library/picture_opener.h"
#include "platform/ui/image.h"
#include "storage/persistent_data.h"

namespace velmora {

void PictureCard::Start() {
  if (!imageData || !imageData->texture) return;
  PictureOpener::ReadProgress(*imageData);
  // After a successful ReadProgress the status is IN_PROGRESS, so the stored coloured preview is
  // not overwritten here.
  if (imageData->imageStaus == ImageStaus::NEW) {
    if (PersistentData* storage = PersistentData::Instance())
      imageData->previewTexture = storage->ConstructPreviewTex(*imageData->texture);
  }
  if (previewImage && imageData->previewTexture) previewImage->SetTexture(imageData->previewTexture);
}

void PictureCard::Play() { PictureOpener::Open(imageData); }

}  // namespace velmora
