#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A catalogue asset that is missing, unreadable or inconsistent.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One picture of the asset: what the library shows about it and where its
// PNG lies in the picture pack.
struct CataloguePictureEntry {
  std::string id;
  int32_t size = 0;     // cells per side
  int32_t colours = 0;  // paintable colours as the game counts them
  bool locked = false;
  uint64_t offset = 0;  // bytes into the pack
  uint64_t length = 0;
  std::string name;        // what the tile shows and search matches: "Fox"
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  std::string source;      // where the picture comes from: "emoji" or "clipart"
  // The catalogue version that added the picture; "New" lists the highest first.
  int32_t added = 0;
};

struct CatalogueCategoryEntry {
  std::string name;
  std::vector<std::string> ids;  // display order
};

// The asset's index: categories in display order and every picture once.
struct CatalogueIndex {
  std::vector<CatalogueCategoryEntry> categories;
  std::vector<CataloguePictureEntry> pictures;
  uint64_t packBytes = 0;  // the pack's whole size, to notice a cut file
};

// A picture ID: lower-case letters, digits and '-', not empty.
bool IsCatalogueId(std::string_view id);

// The first fault of an index, empty when it has none: a bad or repeated
// ID, a category naming an unknown picture, a picture outside the pack.
std::string FindIndexFault(const CatalogueIndex& index);

// The index as JSON text, and back. Reading throws CatalogueError for text
// that is not such an index or has a fault.
std::string WriteCatalogueIndex(const CatalogueIndex& index);
CatalogueIndex ReadCatalogueIndex(std::string_view json);

}  // namespace velmora
