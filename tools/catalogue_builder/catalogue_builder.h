#pragma once

#include <filesystem>
#include <string>

namespace velmora::tools {

struct BuildSummary {
  int emoji = 0;  // fully-qualified emoji without tone or hair variants
  int pictures = 0;
  int categories = 0;
  int locked = 0;
  int bySize[4] = {};  // pictures at 24, 32, 48 and 64 cells
  int empty = 0;
  int severalGlyphs = 0;
  int fewColours = 0;
  // Over the pictures kept: the median colour count, the median share of
  // paintable cells that are single-cell islands, and the two palette
  // colours of one picture closest to each other (CIEDE2000) and where.
  double medianColours = 0.0;
  double medianIslandShare = 0.0;
  double closestPair = 0.0;
  std::string closestPairPicture;
  std::string Line() const;
};

// Renders every emoji of the list with the font, converts the ones that
// make a puzzle and writes the catalogue asset into outFolder. Throws
// std::runtime_error with a message for the player building the game.
BuildSummary BuildCatalogue(const std::filesystem::path& font, const std::filesystem::path& emojiList,
                            const std::filesystem::path& outFolder);

}  // namespace velmora::tools
