#include "painting/refill_popups.h"

#include <cstdint>
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "platform/core/log.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// Asks for a rewarded video whose reward adds one unit to the count that
// `stock` picks, stores it at once (a refill earned after the scene closed
// still reaches storage), redraws the counts, hides `popup` and says so.
template <typename PopupT>
void WatchAdFor(PopupT* popup, FillTool tool, const char* message) {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    Log::Warning("No ad manager in this run; a refill cannot be offered");
    if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kAdNotReady);
    return;
  }
  ads->ShowRewardedVideo([popup = Ref<PopupT>(popup), tool, message] {
    if (GameManager* game = GameManager::Instance()) {
      game->AddOne(tool);
    } else if (PersistentData* storage = PersistentData::Instance()) {
      if (tool == FillTool::Flood)
        storage->SetFloodFillCount(storage->GetFloodFillCount() + 1);
      else
        storage->SetMagicFillCount(storage->GetMagicFillCount() + 1);
    }
    if (PopupT* live = popup.get()) live->HidePopup();
    if (InfoBox* box = InfoBox::Instance()) box->Show(message);
  });
}

template <typename PopupT>
void DeclineFor(PopupT& popup, FillTool tool) {
  popup.HidePopup();
  DrawController* painting = DrawController::Instance();
  const GameManager* game = GameManager::Instance();
  if (!painting || painting->armedTool() != tool) return;
  const int32_t left = !game ? 0 : tool == FillTool::Flood ? game->floodFillCount : game->magicFillCount;
  if (left <= 0) painting->ResetDrawAction();
}

}  // namespace

void GetFloodFillPopup::WatchAd() { WatchAdFor(this, FillTool::Flood, InfoMessages::kFloodFillAdded); }

void GetFloodFillPopup::Decline() { DeclineFor(*this, FillTool::Flood); }

void GetMagicFillPopup::WatchAd() { WatchAdFor(this, FillTool::Magic, InfoMessages::kMagicFillAdded); }

void GetMagicFillPopup::Decline() { DeclineFor(*this, FillTool::Magic); }

}  // namespace velmora
