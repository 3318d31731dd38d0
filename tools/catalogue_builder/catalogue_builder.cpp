#include "tools/catalogue_builder/catalogue_builder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "catalogue/catalogue_pack.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "tools/catalogue_builder/catalogue_plan.h"
#include "tools/catalogue_builder/emoji_font.h"
#include "tools/catalogue_builder/emoji_list.h"
#include "tools/catalogue_builder/emoji_picture.h"

namespace velmora::tools {

namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string BuildSummary::Line() const {
  return "catalogue: " + std::to_string(pictures) + " pictures in " + std::to_string(categories) + " categories (" +
         std::to_string(bySize[0]) + " at 24, " + std::to_string(bySize[1]) + " at 32, " + std::to_string(bySize[2]) +
         " at 48, " + std::to_string(bySize[3]) + " at 64; " + std::to_string(locked) + " locked) from " +
         std::to_string(emoji) + " emoji; left out: " + std::to_string(empty) + " empty, " +
         std::to_string(severalGlyphs) + " without a single glyph, " + std::to_string(fewColours) +
         " with fewer than 2 colours; median " + Fixed(medianColours, 1) + " colours, median " +
         Fixed(medianIslandShare * 100.0, 1) + " % single-cell islands; closest palette pair " +
         Fixed(closestPair, 2) + " CIEDE2000 (" + closestPairPicture + ")";
}

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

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

  // The emoji are converted on a few threads, each with its own font; the
  // results keep the list's order, so every build writes the same asset.
  struct Converted {
    EmojiPicture picture;
    std::vector<uint8_t> png;
  };
  std::vector<Converted> converted(emoji.size());
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::unique_ptr<EmojiFont>> fonts;
  for (unsigned w = 0; w < workers; ++w) fonts.push_back(std::make_unique<EmojiFont>(font));
  std::vector<std::thread> threads;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      try {
        for (std::size_t i = next++; i < emoji.size(); i = next++) {
          const RasterPtr glyph = fonts[w]->Render(emoji[i].codePoints);
          converted[i].picture = glyph ? MakeEmojiPicture(*glyph) : EmojiPicture{};
          if (converted[i].picture.outcome == EmojiOutcome::Kept)
            converted[i].png = ImageCodec::EncodePng(*ToRaster(converted[i].picture.picture.ToImage()));
        }
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureMutex);
        failure = std::current_exception();
        next = emoji.size();
      }
    });
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);

  BuildSummary summary;
  summary.emoji = static_cast<int>(emoji.size());
  std::vector<PlannedPicture> planned;
  std::vector<std::vector<uint8_t>> pngs;
  std::vector<double> colourCounts, islandShares;
  summary.closestPair = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    const EmojiPicture& picture = converted[i].picture;
    switch (picture.outcome) {
      case EmojiOutcome::Empty: ++summary.empty; continue;
      case EmojiOutcome::SeveralGlyphs: ++summary.severalGlyphs; continue;
      case EmojiOutcome::FewColours: ++summary.fewColours; continue;
      case EmojiOutcome::Kept: break;
    }
    if (converted[i].png.empty()) throw std::runtime_error("cannot encode the picture of " + emoji[i].name);
    PlannedPicture p;
    p.emoji = &emoji[i];
    p.entry.id = PictureId(emoji[i].codePoints, picture.cells);
    p.entry.size = picture.cells;
    p.entry.colours = picture.colours;
    planned.push_back(std::move(p));
    pngs.push_back(std::move(converted[i].png));
    for (std::size_t s = 0; s < std::size(kGridSizes); ++s)
      if (kGridSizes[s].cells == picture.cells) ++summary.bySize[s];
    colourCounts.push_back(picture.colours);
    islandShares.push_back(picture.report.islands.share());
    if (picture.report.closestPairDeltaE < summary.closestPair) {
      summary.closestPair = picture.report.closestPairDeltaE;
      summary.closestPairPicture = planned.back().entry.id;
    }
  }
  summary.medianColours = Median(colourCounts);
  summary.medianIslandShare = Median(islandShares);
  if (colourCounts.empty()) summary.closestPair = 0.0;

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
