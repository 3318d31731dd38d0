#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/picture_difficulty.h"

namespace velmora {

class ImageDataHolder;

// Finding pictures of the whole catalogue by what the player types: each
// word of the query must begin a word, ignoring case, of the picture's
// name or of the name of a category that holds it ("cat" finds "Cat face"
// and "Sleeping cat" but not "Application", "sea" all of "Sea life &
// reptiles"), in the player's language or in English ("fuchs" and "fox"
// both find the fox of a German game). Names that begin with the query
// come first, the rest follow; each group keeps the catalogue's order. The
// lower-case texts are made once, in the language current then, so a
// keystroke only compares.
class CatalogueSearch {
 public:
  explicit CatalogueSearch(const ImageDataHolder& catalogue);

  // IDs of the pictures that match, of the one difficulty when given. An
  // empty query matches every picture.
  std::vector<std::string> Find(std::string_view query, std::optional<Difficulty> difficulty = std::nullopt) const;

 private:
  struct Entry {
    std::string id;
    std::string name;         // lower case, in the language
    std::string englishName;  // lower case
    std::string haystack;     // lower case: the names, then their categories
    Difficulty difficulty = Difficulty::Medium;
    bool rated = false;    // the difficulty is known
  };
  std::vector<Entry> entries_;
};

// Lower case for the letters of the alphabets the game speaks (UTF-8);
// everything else stays as it is.
std::string FoldCase(std::string_view text);

}  // namespace velmora
