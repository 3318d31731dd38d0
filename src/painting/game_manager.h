#pragma once

#include "frame/singleton.h"

namespace velmora {

// The game scene's tool stock and finished flag. Only the finished flag is
// here so far; the tool stock comes with the painting work.
class GameManager : public SceneSingleton<GameManager> {
 public:
  // Set once the last colour of the picture is finished; never cleared.
  bool isGameFinished = false;
};

}  // namespace velmora
