#include "painting/refill_popups.h"

#include <cstdint>
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "painting/game_manager.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// Asks for a rewarded video whose reward adds one unit to the count that
// `stock` picks, redraws the counts, hides `popup` and says so. The count
// is raised in memory only; it reaches storage with the next unit taken.
template <typename PopupT>
void WatchAdFor(PopupT* popup, int32_t GameManager::*stock, const char* message) {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    Log::Warning("No ad manager in this run; a refill cannot be offered");
    if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kAdNotReady);
    return;
  }
  ads->ShowRewardedVideo([popup = Ref<PopupT>(popup), stock, message] {
    GameManager* game = GameManager::Instance();
    if (!game) {
      Log::Warning("A tool refill was earned after its scene had closed; nothing to add it to");
      return;
    }
    game->*stock = game->*stock + 1;
    game->UpdateToolCountUI();
    if (PopupT* live = popup.get()) live->HidePopup();
    if (InfoBox* box = InfoBox::Instance()) box->Show(message);
  });
}

}  // namespace

void GetFloodFillPopup::WatchAd() { WatchAdFor(this, &GameManager::floodFillCount, InfoMessages::kFloodFillAdded); }

void GetMagicFillPopup::WatchAd() { WatchAdFor(this, &GameManager::magicFillCount, InfoMessages::kMagicFillAdded); }

}  // namespace velmora
