#pragma once

#include <cstdint>

#include "frame/singleton.h"
#include "painting/draw_controller.h"
#include "platform/ui/text.h"

namespace velmora {

// The game scene's tool stock and finished flag. The stock is loaded from
// storage when the scene starts and written back each time it changes.
class GameManager : public SceneSingleton<GameManager> {
 public:
  int32_t magicFillCount = 0;
  Ref<Text> magicFillText;
  int32_t floodFillCount = 0;
  Ref<Text> floodFillText;
  // Set once the last colour of the picture is finished; never cleared.
  bool isGameFinished = false;

  // Take one unit: false (and nothing changes) when the stock is empty;
  // otherwise one less, shown and stored.
  bool TakeMagicFill();
  bool TakeFloodFill();
  // One unit more of `tool` (a watched video): shown and stored at once.
  void AddOne(FillTool tool);
  // Both labels show their counts as plain decimal digits.
  void UpdateToolCountUI();

 protected:
  void Start() override;
};

}  // namespace velmora
