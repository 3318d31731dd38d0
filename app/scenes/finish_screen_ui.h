#pragma once

namespace velmora {

class FinishScreen;
class Scene;

// The game scene's finish panel in the app's calm look: a rounded card with
// the finished picture (its time-lapse plays there, then a burst of
// sparks; a tap skips), Save, Save replay, Share, a close cross and Done.
namespace FinishScreenUI {

// Builds the hidden finish panel and the info box its messages go to on a
// popup canvas of their own above the scene, hands the panel to the
// scene's GameSceneManager and puts the control that finishes the picture
// now into the top bar ("TopBar"). Call after the rest of the scene.
FinishScreen& Build(Scene& scene);

}  // namespace FinishScreenUI

}  // namespace velmora
