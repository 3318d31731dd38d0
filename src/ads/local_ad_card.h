#pragma once

#include <optional>

#include "frame/singleton.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace velmora {

class LocalRewardedVideo;

// The desktop stand-in's video: a full-screen card with a countdown that
// covers the app while the local provider shows a video. It moves the
// provider's time on every frame by the game time passed (a window that
// slept counts), and asks for a frame when the load or the countdown next
// changes; with another network installed it does nothing. Kept for the
// whole run, like the ad manager.
class LocalAdCard : public PersistentSingleton<LocalAdCard> {
 public:
  // The full-screen card, shown exactly while a video plays.
  Ref<GameObject> card;
  // Shows the seconds left.
  Ref<Text> countdownText;

  // The card's skip control: closes the video without its reward.
  void Skip();

 protected:
  void Update() override;

 private:
  LocalRewardedVideo* Provider() const;
  std::optional<double> lastTime_;  // game time of the last update
};

}  // namespace velmora
