#pragma once

namespace velmora {

class ContinuePopup;
class DeleteWorkPopup;
class FinishNowPopup;
class GameObject;
class InfoBox;
class Scene;

// The general popups, built hidden under a scene's popup canvas. Any scene
// that shows messages or asks to continue a picture holds them.
namespace Popups {

// One message, an icon above it and an OK button that closes it, on the
// scene's message canvas, drawn above every popup. A scene builds it once:
// a second call returns the box already built.
InfoBox& BuildInfoBox(Scene& scene);
// The question whether to continue a picture in progress or start it over.
ContinuePopup& BuildContinuePopup(GameObject& canvas);
// The question whether to really delete one of the player's pictures.
DeleteWorkPopup& BuildDeleteWorkPopup(GameObject& canvas);
// The question whether to finish the picture now, unpainted cells and all.
FinishNowPopup& BuildFinishNowPopup(GameObject& canvas);

}  // namespace Popups

}  // namespace velmora
