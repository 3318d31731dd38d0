/*
 * MakeDayTile goes from a date to a pool ID, then to its record and a tile made from the
 * catalogue's template. DailyPictureView::Start uses it for today and puts the difficulty hint
 * beside the tile. A null tile ends Start early, with shownId_ still empty.
 */
#include "library/daily_picture_view.h"

#include "library/daily_picture.h"
#include "library/image_data_holder.h"
#include "library/ui_image_button.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/instantiate.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "storage/persistent_data.h"

namespace velmora {

UIImageButton* MakeDayTile(ImageDataHolder& catalogue, RectTransform& slot, LocalDate day, const std::string& name,
                           const std::string& label) {
  const std::string id = DailyPicture::For(catalogue.dailyPool, day);
  const ImageDataPtr record = id.empty() ? nullptr : catalogue.GetImageData(id);
  // Covers both an empty pool and an ID that the catalogue has no record for.
  if (!record) return nullptr;
  UIImageButton* tile = Instantiate<UIImageButton>(catalogue.uiImageTemplate, slot.gameObject());
  if (!tile) {
    Log::Error("The picture tile template has no picture button");
    return nullptr;
  }
  tile->gameObject().SetName(name);
  if (RectTransform* rect = RectTransform::Of(tile->gameObject())) rect->StretchToParent();
  tile->SetData(record);
  // Set after SetData, so the day's label is the text that stays.
  if (tile->hintLabel) tile->hintLabel->SetText(label);
  return tile;
}

void DailyPictureView::Start() {
  PersistentData* storage = PersistentData::Instance();
  ImageDataHolder* catalogue = storage ? storage->imageDataHolder : nullptr;
  if (!catalogue || !tileSlot) return;
  const LocalDate today = ClockIn(engine().services()).Today();
  const std::string id = DailyPicture::For(catalogue->dailyPool, today);
  UIImageButton* tile = MakeDayTile(*catalogue, *tileSlot, today, "DailyTile:" + id, today.ShortLabel());
  if (!tile) return;
  // Recorded only once the tile exists, so the ID always stands for a picture really shown.
  shownId_ = id;
  if (hintLabel && tile->imageData) hintLabel->SetText(UIImageButton::DifficultyHint(*tile->imageData));
}

}  // namespace velmora
