/*
 * Opens a built catalogue, picks a range of pictures by ID prefix and draws them as equal tiles on
 * one white sheet, which is saved as PNG. A catalogue that cannot be opened and an empty selection
 * come back as error texts before any drawing.
 */
#include "tools/catalogue_builder/contact_sheet.h"

#include <algorithm>
#include <vector>

#include "catalogue/catalogue_pack.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"

namespace velmora::tools {

std::string WriteContactSheet(const std::filesystem::path& catalogueFolder, const std::string& prefix, int first,
                              int count, const std::filesystem::path& out) {
  constexpr int kTile = 120, kGap = 8, kColumns = 10;
  std::shared_ptr<const CataloguePack> pack;
  try {
    pack = CataloguePack::Open(catalogueFolder);
  } catch (const CatalogueError& e) {
    return e.what();
  }
  std::vector<const CataloguePictureEntry*> chosen;
  int skipped = 0;
  for (const CataloguePictureEntry& p : pack->index().pictures) {
    if (!p.id.starts_with(prefix)) continue;
    // Only matching pictures are counted: with `first` 2, the first two matches are passed over
    // and the third is kept.
    if (skipped++ < first) continue;
    if (static_cast<int>(chosen.size()) >= count) break;
    chosen.push_back(&p);
  }
  if (chosen.empty()) return "no picture to show";
  // Rounds up, so 11 pictures take (11 + 9) / 10 = 2 rows.
  const int rows = (static_cast<int>(chosen.size()) + kColumns - 1) / kColumns;
  const RasterPtr sheet = Raster::Create(kColumns * (kTile + kGap) + kGap, rows * (kTile + kGap) + kGap, PixelFormat::RGBA32);
  sheet->Fill(Color::White());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const RasterPtr picture = pack->Decode(*chosen[i]);
    const int left = kGap + static_cast<int>(i % kColumns) * (kTile + kGap);
    // Rasters count rows from the bottom: the first row of tiles is the top one.
    const int bottom = sheet->height() - (static_cast<int>(i / kColumns) + 1) * (kTile + kGap);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        // Nearest-pixel scaling keeps cell edges sharp: in a 48-wide picture, x = 60 reads column
        // 60 * 48 / 120 = 24.
        const Color c = picture->GetPixel(x * picture->width() / kTile, y * picture->height() / kTile);
        // Fully transparent pixels turn light grey, so they stand out from white paint and from
        // the white sheet.
        const Color shown = c.a > 0.0f ? c : Color{0.85f, 0.85f, 0.85f, 1.0f};
        sheet->SetPixel(left + x, bottom + y, shown);
      }
  }
  return Files::WriteAllBytesAtomic(out, ImageCodec::EncodePng(*sheet));
}

}  // namespace velmora::tools
