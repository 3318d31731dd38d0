/*
 * Reads the index and pack into memory, decodes single pictures on demand, and writes the two
 * files. Open ties the files together by size, and Decode relies on that when it cuts a PNG out of
 * the bytes without a bounds check. Entries given to Decode must therefore come from the same
 * pack's index.
 */
#include "catalogue/catalogue_pack.h"

#include <string>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"

namespace velmora {

std::shared_ptr<const CataloguePack> CataloguePack::Open(const std::filesystem::path& folder) {
  const std::filesystem::path indexPath = folder / kIndexFile;
  const std::filesystem::path packPath = folder / kPackFile;
  const std::optional<std::string> json = Files::ReadAllText(indexPath);
  if (!json) throw CatalogueError("the picture catalogue is missing: " + indexPath.string() + " cannot be read");
  auto pack = std::make_shared<CataloguePack>();
  try {
    pack->index_ = ReadCatalogueIndex(*json);
  } catch (const CatalogueError& e) {
    throw CatalogueError("the picture catalogue " + indexPath.string() + " is damaged: " + e.what());
  }
  std::optional<std::vector<uint8_t>> bytes = Files::ReadAllBytes(packPath);
  if (!bytes) throw CatalogueError("the picture catalogue is missing: " + packPath.string() + " cannot be read");
  // The index check has already placed every picture inside packBytes, so equal sizes mean that
  // every slice also lies inside the loaded bytes.
  if (bytes->size() != pack->index_.packBytes)
    throw CatalogueError("the picture catalogue " + packPath.string() + " is damaged: it holds " +
                         std::to_string(bytes->size()) + " bytes instead of " + std::to_string(pack->index_.packBytes));
  pack->bytes_ = std::move(*bytes);
  return pack;
}

// Linear search. The pointer leads into this pack's index, so it is valid only as long as the
// pack; an unknown ID gives null.
const CataloguePictureEntry* CataloguePack::Find(std::string_view id) const {
  for (const CataloguePictureEntry& picture : index_.pictures)
    if (picture.id == id) return &picture;
  return nullptr;
}

RasterPtr CataloguePack::Decode(const CataloguePictureEntry& picture) const {
  // Counted before decoding, so a picture that turns out damaged counts too.
  ++decodes_;
  std::string error;
  const std::span<const uint8_t> png(bytes_.data() + picture.offset, picture.length);
  RasterPtr raster = ImageCodec::Decode(png, 0, &error);
  if (!raster) throw CatalogueError("the picture \"" + picture.id + "\" of the catalogue is damaged: " + error);
  // Pictures are square: size 48 accepts only 48 x 48.
  if (raster->width() != picture.size || raster->height() != picture.size)
    throw CatalogueError("the picture \"" + picture.id + "\" of the catalogue is " + std::to_string(raster->width()) +
                         " x " + std::to_string(raster->height()) + " instead of " + std::to_string(picture.size) +
                         " x " + std::to_string(picture.size));
  raster->SetFilterMode(FilterMode::Point);
  return raster;
}

// The index is taken by value, so the offsets and sizes filled in here do not reach the caller's
// copy.
std::string WriteCatalogueAsset(const std::filesystem::path& folder, CatalogueIndex index,
                                const std::vector<std::vector<uint8_t>>& pngs) {
  if (pngs.size() != index.pictures.size()) return "the asset needs one PNG per picture";
  std::vector<uint8_t> pack;
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    // The pack's length before appending is the picture's offset: PNGs of 100 and 50 bytes get
    // offsets 0 and 100, and packBytes becomes 150.
    index.pictures[i].offset = pack.size();
    index.pictures[i].length = pngs[i].size();
    pack.insert(pack.end(), pngs[i].begin(), pngs[i].end());
  }
  index.packBytes = pack.size();
  // Checked before the disk is touched; an empty PNG is refused here for its zero length.
  if (const std::string fault = FindIndexFault(index); !fault.empty()) return fault;
  if (!Files::CreateDirectory(folder)) return "cannot create the folder " + folder.string();
  // The index is written last, only after the pack it describes has been written.
  if (std::string error = Files::WriteAllBytesAtomic(folder / CataloguePack::kPackFile, pack); !error.empty()) return error;
  return Files::WriteAllTextAtomic(folder / CataloguePack::kIndexFile, WriteCatalogueIndex(index));
}

}  // namespace velmora
