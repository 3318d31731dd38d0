#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "catalogue/catalogue_index.h"
#include "platform/core/raster.h"

namespace velmora {

// The catalogue asset on disk: an index (JSON) and a pack of the pictures'
// PNG files one after another, both in one folder of the build's assets.
class CataloguePack {
 public:
  static constexpr const char* kIndexFile = "catalogue.json";
  static constexpr const char* kPackFile = "catalogue.pack";

  // Reads the index and the pack's bytes; decodes no picture. Throws
  // CatalogueError, whose text says what is missing or damaged.
  static std::shared_ptr<const CataloguePack> Open(const std::filesystem::path& folder);

  const CatalogueIndex& index() const { return index_; }
  const CataloguePictureEntry* Find(std::string_view id) const;

  // The picture as an RGBA raster with point filtering. Throws CatalogueError
  // when its PNG does not decode.
  RasterPtr Decode(const CataloguePictureEntry& picture) const;
  // How many pictures were decoded so far.
  int decodeCount() const { return decodes_.load(); }

 private:
  CatalogueIndex index_;
  std::vector<uint8_t> bytes_;
  mutable std::atomic<int> decodes_{0};
};

// Writes an asset: each picture's PNG bytes go into the pack in index
// order, and the entries' offsets, lengths and the pack size are filled in.
// Returns an error text, empty on success.
std::string WriteCatalogueAsset(const std::filesystem::path& folder, CatalogueIndex index,
                                const std::vector<std::vector<uint8_t>>& pngs);

}  // namespace velmora
