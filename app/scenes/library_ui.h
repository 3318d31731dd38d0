#pragma once

#include <string>
#include <vector>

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

// The catalogue's category tabs, in a row that scrolls sideways, and their
// pages, one per category name in this order.
void BuildLibraryScreen(GameObject& screens, const std::vector<std::string>& categories);
// The object name stem of a category's tab and page: its letters and
// digits ("Sky & weather" -> "Skyweather": SkyweatherTab, SkyweatherPage).
std::string TabName(const std::string& category);
// The player's own pictures: in progress, imported, finished.
// `activeTab` names the tab shown first ("InProgress", "Imported",
// "Finished"; anything else: the first).
void BuildMyWorksScreen(GameObject& screens, const std::string& activeTab = "");
// The question for a locked picture.
void BuildUnlockPopup(GameObject& popupCanvas);

}  // namespace velmora::LibraryUi
