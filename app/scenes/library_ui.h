#pragma once

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"

namespace velmora::LibraryUi {

// A toggle's label and image as its start step will leave them, so that a
// scene's first frame, drawn before the start steps run, already shows
// them that way.
void AuthorToggleLook(Text& label, Image& image, bool active, const Color& imageInactive);

// The tile of a catalogue picture: its preview and a lock overlay.
Prefab CatalogueTileTemplate();
// The tile of a my-works picture: its preview and a delete control.
Prefab WorkTileTemplate();

// The catalogue's category tabs and pages (the catalogue comes from storage).
void BuildLibraryScreen(GameObject& screens);
// The player's own pictures: in progress, imported, finished.
void BuildMyWorksScreen(GameObject& screens);
// The question for a locked picture.
void BuildUnlockPopup(GameObject& popupCanvas);

}  // namespace velmora::LibraryUi
