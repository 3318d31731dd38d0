#include "tools/catalogue_builder/catalogue_builder.h"

#include <stdexcept>
#include <vector>

#include "catalogue/catalogue_pack.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "tools/catalogue_builder/catalogue_plan.h"
#include "tools/catalogue_builder/emoji_font.h"
#include "tools/catalogue_builder/emoji_list.h"
#include "tools/catalogue_builder/emoji_picture.h"

namespace velmora::tools {

std::string BuildSummary::Line() const {
  return "catalogue: " + std::to_string(pictures) + " pictures in " + std::to_string(categories) + " categories (" +
         std::to_string(bySize[0]) + " at 24, " + std::to_string(bySize[1]) + " at 32, " + std::to_string(bySize[2]) +
         " at 48, " + std::to_string(bySize[3]) + " at 64; " + std::to_string(locked) + " locked) from " +
         std::to_string(emoji) + " emoji; left out: " + std::to_string(empty) + " empty, " +
         std::to_string(severalGlyphs) + " without a single glyph, " + std::to_string(fewColours) +
         " with fewer than 2 colours";
}

BuildSummary BuildCatalogue(const std::filesystem::path& font, const std::filesystem::path& emojiList,
                            const std::filesystem::path& outFolder) {
  if (!Files::Exists(font))
    throw std::runtime_error("the emoji font " + font.string() +
                             " is missing: install Debian's package fonts-noto-color-emoji");
  const std::optional<std::string> listText = Files::ReadAllText(emojiList);
  if (!listText)
    throw std::runtime_error("the emoji list " + emojiList.string() + " is missing: install Debian's package unicode-data");
  const std::vector<EmojiEntry> emoji = ParseEmojiTest(*listText);
  if (emoji.empty()) throw std::runtime_error("the emoji list " + emojiList.string() + " holds no emoji");

  const EmojiFont emojiFont(font);
  BuildSummary summary;
  summary.emoji = static_cast<int>(emoji.size());
  std::vector<PlannedPicture> planned;
  std::vector<std::vector<uint8_t>> pngs;
  for (const EmojiEntry& e : emoji) {
    const RasterPtr glyph = emojiFont.Render(e.codePoints);
    const EmojiPicture picture = glyph ? MakeEmojiPicture(*glyph) : EmojiPicture{};
    switch (picture.outcome) {
      case EmojiOutcome::Empty: ++summary.empty; continue;
      case EmojiOutcome::SeveralGlyphs: ++summary.severalGlyphs; continue;
      case EmojiOutcome::FewColours: ++summary.fewColours; continue;
      case EmojiOutcome::Kept: break;
    }
    PlannedPicture p;
    p.emoji = &e;
    p.entry.id = PictureId(e.codePoints, picture.cells);
    p.entry.size = picture.cells;
    p.entry.colours = picture.colours;
    planned.push_back(std::move(p));
    pngs.push_back(ImageCodec::EncodePng(*ToRaster(picture.picture.ToImage())));
    for (std::size_t s = 0; s < std::size(kGridSizes); ++s)
      if (kGridSizes[s].cells == picture.cells) ++summary.bySize[s];
  }

  CatalogueIndex index;
  if (std::string error = PlanCategories(planned, index.categories); !error.empty()) throw std::runtime_error(error);
  for (const PlannedPicture& p : planned) {
    index.pictures.push_back(p.entry);
    summary.locked += p.entry.locked ? 1 : 0;
  }
  summary.pictures = static_cast<int>(index.pictures.size());
  summary.categories = static_cast<int>(index.categories.size());
  if (std::string error = WriteCatalogueAsset(outFolder, std::move(index), pngs); !error.empty())
    throw std::runtime_error("cannot write the catalogue: " + error);
  return summary;
}

}  // namespace velmora::tools
