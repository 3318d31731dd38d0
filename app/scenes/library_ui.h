#pragma once

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"

namespace velmora {
class ImageContentFiller;
struct ScreenShape;
}  // namespace velmora

namespace velmora::LibraryUi {

// A toggle's label and image as its start step will leave them, so that a
// scene's first frame, drawn before the start steps run, already shows
// them that way.
void AuthorToggleLook(Text& label, Image& image, bool active, const Color& imageInactive);

// The tile of a catalogue picture: its preview and a lock overlay.
Prefab CatalogueTileTemplate();
// The tile of a my-works picture: its preview and a delete control.
Prefab WorkTileTemplate();

// What the library shows: the catalogue's categories in order, the
// seasonal collections of the day (tabs before the categories) and every
// collection (the tabs of the Holidays page, after a catalogue category
// named Holidays when there is one).
struct LibraryContent {
  std::vector<std::string> categories;
  std::vector<std::string> seasonal;
  std::vector<std::string> collections;
};
// The "Today" section, then the tabs in a row that scrolls sideways and
// their pages. The tab and the scroll positions the player left are
// taken up again (LibraryPlace).
void BuildLibraryScreen(GameObject& screens, const LibraryContent& content);
// How wide the library's tracks and grids are: a card's width on a
// portrait screen; on a landscape one the width beside the menu's rail,
// less a margin on each side.
float ContentWidth(const ScreenShape& shape);
// A scrolling grid of catalogue tiles filling `page`, filled 12 at a time
// as the player scrolls; the caller names its category (or list).
ImageContentFiller& MakeCataloguePage(GameObject& page, const std::string& placeKey);
// The object name stem of a category's tab and page: its letters and
// digits ("Sky & weather" -> "Skyweather": SkyweatherTab, SkyweatherPage).
std::string TabName(const std::string& category);
// The tab groups, by which the place in the menu is kept.
inline constexpr const char* kLibraryTabs = "LibraryTabs";
inline constexpr const char* kHolidayTabs = "HolidayTabs";
inline constexpr const char* kMyWorksTabs = "MyWorksTabs";
// The player's own pictures: in progress, imported, finished.
void BuildMyWorksScreen(GameObject& screens);
// The question for a locked picture.
void BuildUnlockPopup(GameObject& popupCanvas);

}  // namespace velmora::LibraryUi
