/*
 * Polls the keyboard each frame and turns fresh presses into calls on the scene's other
 * components. A frame with a press goes through fixed stages: the back key, which ends the
 * handling, then a check that nothing lies over the picture, then digits, view keys and the cell
 * search. Only digits carry state between frames, the last one and its time, so that two presses
 * can make one number.
 */
#include "gamescene/game_keys.h"

#include "frame/back_key.h"
#include "gamescene/cell_finder.h"
#include "gamescene/color_button_ui.h"
#include "gamescene/finish_screen.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/palette_follow.h"
#include "painting/camera_controller.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/pointer_events.h"
#include "puzzle/texture_manager.h"

namespace velmora {

void GameKeys::Update() {
  Engine& e = engine();
  const InputState& input = e.input();
  // Most frames press no key: nothing to look at then.
  bool anyKey = false;
  for (int k = 0; k < static_cast<int>(Key::Count) && !anyKey; ++k) anyKey = input.GetKeyDown(static_cast<Key>(k));
  if (!anyKey) return;
  GameSceneManager* manager = GameSceneManager::Instance();
  // Served before the covering check below, because popups and the finish panel are what this key
  // closes. One press acts on one layer: a popup first, then the finish panel, and only then the
  // scene itself.
  if (BackKey::Pressed(e)) {
    if (BackKey::HideTopPopup(e)) return;
    GameObject* finish = manager ? manager->finishScreen.get() : nullptr;
    if (finish && finish->activeInHierarchy()) {
      if (FinishScreen* screen = finish->GetComponent<FinishScreen>()) screen->CloseFinishScreen();
      return;
    }
    if (manager) manager->BackButton();
    return;
  }
  if (SomethingCoversThePicture()) return;
  for (int digit = 0; digit <= 9; ++digit)
    if (input.GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit0) + digit))) TypeDigit(digit);
  CameraController* view = CameraController::Instance();
  if (view) {
    if (input.GetKeyDown(Key::Plus)) view->ZoomSteps(kZoomSteps);
    if (input.GetKeyDown(Key::Minus)) view->ZoomSteps(-kZoomSteps);
    if (input.GetKeyDown(Key::Left)) view->PanByScreens({-kPanStep, 0.0f});
    if (input.GetKeyDown(Key::Right)) view->PanByScreens({kPanStep, 0.0f});
    if (input.GetKeyDown(Key::Up)) view->PanByScreens({0.0f, kPanStep});
    if (input.GetKeyDown(Key::Down)) view->PanByScreens({0.0f, -kPanStep});
  }
  if (input.GetKeyDown(Key::F)) CellFinder::FindNext();
}

bool GameKeys::SomethingCoversThePicture() {
  const GameSceneManager* manager = GameSceneManager::Instance();
  const GameObject* finish = manager ? manager->finishScreen.get() : nullptr;
  if (finish && finish->activeInHierarchy()) return true;
  // A shown popup: hiding it would succeed. Asked without hiding.
  return BackKey::TopPopupShown(engine());
}

void GameKeys::TypeDigit(int digit) {
  const double now = engine().time().time;
  // A 0 never leads a pair, as the first digit must be above 0.
  const bool follows = firstDigit_ > 0 && now - firstDigitTime_ <= kSecondDigitSeconds;
  const TextureManager* model = TextureManager::Instance();
  const int paletteSize = model ? static_cast<int>(model->colors.size()) : 0;
  // 1 then 5 is colour 15 when the palette has one; the first digit has
  // already picked colour 1 meanwhile.
  if (follows && firstDigit_ * 10 + digit <= paletteSize) {
    PickColourNumber(firstDigit_ * 10 + digit);
    // Forgetting the first digit makes a third one start anew: 1, 5, 2 picks 1, then 15, then 2.
    firstDigit_ = -1;
    return;
  }
  // With 12 colours, 1 then 5 would make 15, so 5 is picked alone and may itself lead the next
  // pair.
  PickColourNumber(digit);
  firstDigit_ = digit;
  firstDigitTime_ = now;
}

bool GameKeys::PickColourNumber(int number) {
  const TextureManager* model = TextureManager::Instance();
  if (!model || number < 1) return false;
  for (const Ref<ColorButtonUI>& button : model->colorButtons) {
    ColorButtonUI* live = button.get();
    // Indexes count from 0 and numbers from 1, so typing 3 looks for index 2. Refs whose button is
    // gone are passed over.
    if (!live || !live->colorData || live->colorData->index + 1 != number) continue;
    PointerEventData click;
    live->OnPointerClick(click);
    if (PaletteFollow* follow = PaletteFollow::Instance()) follow->ShowSelected();
    return true;
  }
  return false;
}

}  // namespace velmora
