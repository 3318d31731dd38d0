#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

class ImageDataHolder;

// Catalogue IDs once carried the picture's grid ("emoji-1f98a-32"); they no
// longer do ("emoji-1f98a"). The catalogue ID an old one stands for: the ID
// without its grid when that is a picture of the catalogue, else empty.
std::string CurrentCatalogueId(const std::string& oldId, const ImageDataHolder& catalogue);

struct IdMigration {
  int progressFiles = 0;  // renamed in the Saved folder (their replays with them)
  int unlocks = 0;        // entries of the unlock list renamed
  bool unlockListSaved = true;
};

// Renames what the player kept under old IDs to the current ones: each
// progress file `Saved/<old>.jpg` (and its replay) becomes `Saved/<new>.jpg`
// by one rename, so it is always wholly there under one of the two names;
// a file already under the new name is never replaced (the old one is then
// left as it is). Then the unlock list's old IDs are replaced in place and
// the list written once, atomically. Running it again changes nothing.
IdMigration MigrateCatalogueIds(const ImageDataHolder& catalogue, const std::filesystem::path& savedFolder,
                                std::vector<std::string>& unlockedImages, const std::filesystem::path& unlockFile);

}  // namespace velmora
