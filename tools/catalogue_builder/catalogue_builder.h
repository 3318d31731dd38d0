#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/catalogue_builder/picture_gates.h"

namespace velmora::tools {

// What the catalogue is made from.
struct BuildInputs {
  std::filesystem::path font;         // the colour emoji font
  std::filesystem::path emojiList;    // Unicode's emoji-test.txt
  std::filesystem::path clipArtList;  // the reviewed clip-art list; empty for none
  std::filesystem::path clipArtFolder;  // the folder the list's files lie under
  // EmojiOne's SVGs (ruby-gemojione), a second style of some emoji; empty for none.
  std::filesystem::path emojiSvgFolder;
  // Tux Paint's reviewed stamps (SVG or PNG) and their folder; empty for none.
  std::filesystem::path stampList;
  std::filesystem::path stampFolder;
};

struct BuildSummary {
  int emoji = 0;    // fully-qualified emoji without tone or hair variants
  int clipArt = 0;  // entries of the clip-art list
  int emojiSvg = 0;  // emoji of the second style's categories that it draws
  int stamps = 0;    // entries of the stamp list
  int pictures = 0;
  int categories = 0;
  int locked = 0;
  std::map<int, int> bySize;  // pictures per grid
  int large = 0;              // pictures of 80 to 128 cells
  int fromEmoji = 0;
  int fromEmojiSvg = 0;
  int fromClipArt = 0;
  int fromStamps = 0;
  // Left out, by reason.
  int variants = 0;        // gender and family copies
  int familyFriendly = 0;  // subjects of the left-out list
  int reviewedOut = 0;     // second-style drawings left out on review
  int empty = 0;
  int severalGlyphs = 0;
  int unrendered = 0;  // SVGs that failed to render
  int gates[kGateFaults] = {};
  int nearIdentical = 0;
  int flagsOver = 0;  // flags beyond the chosen ones
  double natureShare = 0.0;  // animals, birds, sea life, insects, plants, food and places
  double peopleShare = 0.0;  // people, flags and symbols
  // Over the pictures kept: the median colour count, the median share of
  // paintable cells that are single-cell islands, and the two palette
  // colours of one picture closest to each other (CIEDE2000) and where.
  double medianColours = 0.0;
  double medianIslandShare = 0.0;
  double closestPair = 0.0;
  std::string closestPairPicture;
  std::string Line() const;
};

// Renders every emoji of the list with the font and every reviewed clip
// art, converts the ones that make a puzzle and writes the catalogue asset
// into outFolder. Throws std::runtime_error with a message for the player
// building the game, naming the Debian package of a missing input.
BuildSummary BuildCatalogue(const BuildInputs& inputs, const std::filesystem::path& outFolder);

}  // namespace velmora::tools
