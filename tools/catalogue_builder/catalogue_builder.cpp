/*
 * Builds the picture catalogue from an emoji font, a second set of emoji drawings, reviewed clip
 * art and stamps, and returns a summary of what was kept and left out. BuildCatalogue reads the
 * lists, drops candidates by name, and lets MakeAll run Make on worker threads to render, convert,
 * measure and encode each one. What passes the gates is compared for repeats within its category,
 * sorted into categories, given its locks and written out. Results line up with candidates by
 * index, and candidate order decides which of two repeats stays. Missing input or a failed write
 * throws; a drawing that does not render is only counted.
 */
#include "tools/catalogue_builder/catalogue_builder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "catalogue/catalogue_pack.h"
#include "catalogue/picture_difficulty.h"
#include "import/raster_pixels.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "tools/catalogue_builder/catalogue_plan.h"
#include "tools/catalogue_builder/clipart_list.h"
#include "tools/catalogue_builder/clipart_picture.h"
#include "tools/catalogue_builder/emoji_font.h"
#include "tools/catalogue_builder/emoji_list.h"
#include "tools/catalogue_builder/emoji_picture.h"
#include "tools/catalogue_builder/emoji_svg.h"
#include "tools/catalogue_builder/emoji_variants.h"
#include "tools/catalogue_builder/family_filter.h"
#include "tools/catalogue_builder/flag_choice.h"
#include "tools/catalogue_builder/near_duplicates.h"
#include "tools/catalogue_builder/picture_names.h"
#include "tools/catalogue_builder/svg_render.h"

namespace velmora::tools {
namespace {

constexpr const char* kFlags = "Flags";

// One picture to make: an emoji (in the font's style or, with
// secondStyle, as its EmojiOne drawing) or a reviewed clip art that passed
// the choices made from names alone.
struct Candidate {
  // Exactly one of the two pointers is set. Both point into lists owned by BuildCatalogue, which
  // must stay alive and unresized as long as candidates are in use.
  const EmojiEntry* emoji = nullptr;
  const ClipArtEntry* clipArt = nullptr;
  std::string category;
  bool secondStyle = false;
  bool stamp = false;  // clipArt is one of Tux Paint's stamps
};

// The name pictures are told apart by: a second-style emoji repeats only
// another of its own style by name ("red apple" beside "green apple").
std::string ComparedName(const Candidate& c) {
  // The prefixes keep the sources apart: an owl is "owl" from the font, "emojione owl" in the
  // second style and "stamp owl" as a stamp titled "owl", so equal names arise only within a
  // source or between the font's emoji and clip art.
  if (!c.emoji) return c.stamp ? "stamp " + c.clipArt->title : c.clipArt->title;
  return c.secondStyle ? "emojione " + c.emoji->name : c.emoji->name;
}

// Kept says only that a picture was converted. It can still fall to a gate, recorded in
// Result::fault, or to the comparison with earlier pictures.
enum class Made { Kept, Empty, SeveralGlyphs, Unrendered };

struct Result {
  // Starting as Empty means that a return from Make before any conversion is counted among the
  // empty ones.
  Made made = Made::Empty;
  int cells = 0;
  pixelart::PalettePicture picture;
  pixelart::PuzzleReport report;
  PictureStats stats;
  GateFault fault = GateFault::Passed;
  // Filled only for pictures that pass the gates, as is likeness.
  std::vector<uint8_t> png;
  PictureLikeness likeness;
};

// Adding a half before the cut to int rounds a share that is not negative: 0.256 gives 26.1 and so
// "26 %".
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100.0 + 0.5)) + " %"; }

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Taken by value because sorting would otherwise reorder the caller's numbers. An even count
// averages the middle two, so {4, 6, 10, 12} gives 8, and an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Used only for the shares in the summary. The names must match the categories letter for letter,
// and a category in neither this set nor the next function counts towards neither share.
bool IsNature(const std::string& category) {
  static const std::set<std::string> nature = {"Animals", "Birds",      "Sea life & reptiles", "Bugs",
                                               "Dinosaurs", "Plants",   "Fruit & veg",         "Food",
                                               "Sweets & drinks", "Landscapes", "Places"};
  return nature.contains(category);
}
bool IsPeopleFlagsSymbols(const std::string& category) {
  return category == "People" || category == kFlags || category == "Symbols";
}

// A picture whose fewest colours leave too few to paint, or one colour on
// most of it, is made again with its shading kept as colours of their own,
// these many at least, before a gate leaves it out.
constexpr int kRetryColours[] = {6, 10};

// More colours can cure only these two faults; any other ends the attempts at once.
bool ColoursMayHelp(GateFault fault) { return fault == GateFault::FewColours || fault == GateFault::OneColour; }

void Make(const Candidate& c, const EmojiFont& font, const BuildInputs& inputs, Result& out) {
  RasterPtr glyph;
  std::optional<pixelart::PixelImage> rendered;
  std::span<const GridSize> grids = kClipArtGrids;
  if (c.emoji && !c.secondStyle) {
    glyph = font.Render(c.emoji->codePoints);
    // No glyph leaves out.made at its default, Empty.
    if (!glyph) return;
  } else {
    // secondStyle has to be tested first: such a candidate has no clipArt, so falling through to
    // the other two branches would dereference null.
    const std::filesystem::path file = c.secondStyle ? inputs.emojiSvgFolder / EmojiSvgFileName(c.emoji->codePoints)
                                       : c.stamp     ? inputs.stampFolder / c.clipArt->file
                                                     : inputs.clipArtFolder / c.clipArt->file;
    if (c.secondStyle) grids = kEmojiSvgGrids;
    std::string error;
    if (file.extension() == ".png") {
      // A stamp drawn in pixels: its own pixels, averaged by the conversion.
      if (const RasterPtr decoded = ImageCodec::DecodeFile(file, 0, &error)) rendered = ToPixelImage(*decoded);
    } else {
      rendered = RenderSvg(file, c.secondStyle ? kEmojiSvgRenderSide : kClipArtRenderSide, &error);
    }
    // Both ways of loading end here with nothing rendered on failure. The drawing is reported and
    // skipped, and the build goes on.
    if (!rendered) {
      std::fprintf(stderr, "velmora_catalogue_builder: %s left out: %s\n", file.c_str(), error.c_str());
      out.made = Made::Unrendered;
      return;
    }
  }
  // Returns false when there is no picture to measure.
  const auto convert = [&](int minColours) {
    // Each call overwrites the cells, picture, report and verdict in out, so a retry replaces the
    // attempt before it. A glyph with the outcome FewColours is not turned away here but goes on
    // to the gates, which is what lets it be retried.
    if (glyph) {
      EmojiPicture picture = MakeEmojiPicture(*glyph, minColours);
      if (picture.outcome == EmojiOutcome::Empty || picture.outcome == EmojiOutcome::SeveralGlyphs) {
        out.made = picture.outcome == EmojiOutcome::Empty ? Made::Empty : Made::SeveralGlyphs;
        return false;
      }
      out.cells = picture.cells;
      out.picture = std::move(picture.picture);
      out.report = picture.report;
    } else {
      CataloguePicture picture = ConvertCataloguePicture(*rendered, grids, minColours);
      // On the first attempt this leaves the result as Empty. On a retry made is already Kept and
      // fault still holds the earlier verdict, so the picture is counted under its gate.
      if (picture.cells == 0) return false;
      out.cells = picture.cells;
      out.picture = std::move(picture.picture);
      out.report = picture.report;
    }
    out.made = Made::Kept;
    out.stats = MeasurePicture(out.picture);
    out.fault = CheckGates(out.stats);
    return true;
  };
  if (!convert(2)) return;
  // The condition is checked again before each retry: a picture that fails at 2 colours and passes
  // at 6 is not made again at 10. A retry that runs into a different fault also ends the loop's
  // work.
  for (const int colours : kRetryColours)
    if (ColoursMayHelp(out.fault) && !convert(colours)) return;
  // Likeness and PNG are made last, from the attempt that passed, so no work goes into pictures
  // that are left out.
  if (out.fault != GateFault::Passed) return;
  out.likeness = LikenessOf(out.picture);
  out.png = ImageCodec::EncodePng(*ToRaster(out.picture.ToImage()));
}

// Makes every candidate on a few threads, each with its own font; the
// results keep the candidates' order, so every build writes the same asset.
std::vector<Result> MakeAll(const std::vector<Candidate>& candidates, const BuildInputs& inputs) {
  // Sized before the threads start and never resized, so each worker can write its own element
  // without a lock.
  std::vector<Result> results(candidates.size());
  // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
  // worker and stops at four.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::unique_ptr<EmojiFont>> fonts;
  // The fonts are opened before any thread exists. An exception thrown while joinable threads were
  // being destroyed would end the program.
  for (unsigned w = 0; w < workers; ++w) fonts.push_back(std::make_unique<EmojiFont>(inputs.font));
  std::vector<std::thread> threads;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      try {
        // The atomic counter hands each index to exactly one worker, so a slow picture holds up
        // only the thread that has it.
        for (std::size_t i = next++; i < candidates.size(); i = next++)
          Make(candidates[i], *fonts[w], inputs, results[i]);
      } catch (...) {
        // An exception must not leave a thread, as that would end the program. It is stored under
        // the lock, a later one replacing an earlier, and moving next to the end stops the others
        // after their current picture.
        const std::lock_guard<std::mutex> lock(failureMutex);
        failure = std::current_exception();
        next = candidates.size();
      }
    });
  for (std::thread& t : threads) t.join();
  // Rethrown only after every thread has been joined, so the caller never receives half-filled
  // results.
  if (failure) std::rethrow_exception(failure);
  return results;
}

std::vector<EmojiEntry> ReadEmoji(const BuildInputs& inputs) {
  if (!Files::Exists(inputs.font))
    throw std::runtime_error("the emoji font " + inputs.font.string() +
                             " is missing: install Debian's package fonts-noto-color-emoji");
  const std::optional<std::string> text = Files::ReadAllText(inputs.emojiList);
  if (!text)
    throw std::runtime_error("the emoji list " + inputs.emojiList.string() +
                             " is missing: install Debian's package unicode-data");
  std::vector<EmojiEntry> emoji = ParseEmojiTest(*text);
  // A file that can be read but yields no emoji is an error too, so a list in the wrong format
  // cannot lead to a catalogue without them.
  if (emoji.empty()) throw std::runtime_error("the emoji list " + inputs.emojiList.string() + " holds no emoji");
  return emoji;
}

// A reviewed list of drawings whose files lie in `folder`, from Debian's `package`.
std::vector<ClipArtEntry> ReadReviewedList(const std::filesystem::path& list, const std::filesystem::path& folder,
                                           std::string_view idPrefix, const std::string& package) {
  // An empty path means this source is not used and gives no entries, whereas a path that cannot
  // be read is an error.
  if (list.empty()) return {};
  const std::optional<std::string> text = Files::ReadAllText(list);
  if (!text) throw std::runtime_error("the list " + list.string() + " cannot be read");
  std::vector<ClipArtEntry> entries = ParseClipArtList(*text, idPrefix);
  if (!entries.empty() && !Files::IsDirectory(folder))
    throw std::runtime_error("the folder " + folder.string() + " is missing: install Debian's package " + package);
  // Every file is looked for before anything is drawn, so a missing drawing stops the build early,
  // with its line in the list, and does not surface later as one that failed to render.
  for (const ClipArtEntry& e : entries)
    if (!Files::Exists(folder / e.file))
      throw std::runtime_error("the drawing " + (folder / e.file).string() + " (line " + std::to_string(e.line) + " of " +
                               list.filename().string() + ") is missing: install Debian's package " + package);
  return entries;
}

}  // namespace

std::string BuildSummary::Line() const {
  std::string sizes;
  // The separator goes in front of every part but the first: 12 pictures of 24 cells and 30 of 32
  // read "12 at 24, 30 at 32".
  for (const auto& [cells, count] : bySize) sizes += (sizes.empty() ? "" : ", ") + std::to_string(count) + " at " + std::to_string(cells);
  std::string gateText;
  // Starts at 1, so the value 0 gets no entry among the reasons for leaving a picture out.
  for (int g = 1; g < kGateFaults; ++g)
    gateText += ", " + std::to_string(gates[g]) + " " + std::string(GateFaultName(static_cast<GateFault>(g)));
  return "catalogue: " + std::to_string(pictures) + " pictures in " + std::to_string(categories) + " categories (" +
         std::to_string(fromEmoji) + " emoji, " + std::to_string(fromEmojiSvg) + " EmojiOne, " +
         std::to_string(fromClipArt) + " clip art, " + std::to_string(fromStamps) + " stamps; " + sizes + "; " +
         std::to_string(large) + " of 80 to 128 cells; " + std::to_string(locked) + " locked; animals, plants, food and places " +
         Percent(natureShare) + ", people, flags and symbols " + Percent(peopleShare) + ") from " + std::to_string(emoji) +
         " emoji, " + std::to_string(emojiSvg) + " EmojiOne drawings, " + std::to_string(clipArt) +
         " clip art and " + std::to_string(stamps) + " stamps; left out: " + std::to_string(variants) +
         " gender or family copies, " + std::to_string(familyFriendly) + " not family-friendly, " +
         std::to_string(reviewedOut) + " EmojiOne drawings on review, " +
         std::to_string(flagsOver) + " flags beyond the chosen " + std::to_string(kMaxFlags) + ", " + std::to_string(empty) +
         " empty, " + std::to_string(severalGlyphs) + " without a single glyph, " + std::to_string(unrendered) +
         " SVGs that did not render" + gateText + ", " + std::to_string(nearIdentical) + " near-identical; median " +
         Fixed(medianColours, 1) + " colours, median " + Fixed(medianIslandShare * 100.0, 1) +
         " % single-cell islands; closest palette pair " + Fixed(closestPair, 2) + " CIEDE2000 (" + closestPairPicture +
         ")";
}

BuildSummary BuildCatalogue(const BuildInputs& inputs, const std::filesystem::path& outFolder) {
  const std::vector<EmojiEntry> emoji = ReadEmoji(inputs);
  const std::vector<ClipArtEntry> clipArt =
      ReadReviewedList(inputs.clipArtList, inputs.clipArtFolder, kClipArtPrefix, "openclipart-svg");
  const std::vector<ClipArtEntry> stamps =
      ReadReviewedList(inputs.stampList, inputs.stampFolder, kStampPrefix, "tuxpaint-stamps-default");
  if (!inputs.emojiSvgFolder.empty() && !Files::IsDirectory(inputs.emojiSvgFolder))
    throw std::runtime_error("the EmojiOne drawings " + inputs.emojiSvgFolder.string() +
                             " are missing: install Debian's package ruby-gemojione");
  BuildSummary summary;
  summary.emoji = static_cast<int>(emoji.size());
  summary.clipArt = static_cast<int>(clipArt.size());
  summary.stamps = static_cast<int>(stamps.size());

  // Choices made from names alone, before anything is drawn.
  std::vector<Candidate> candidates;
  // One flag for each emoji, at the same index. The checks below run in order and each ends with
  // continue, so an emoji is counted under the first reason that applies.
  const std::vector<bool> copies = GenderAndFamilyCopies(emoji);
  int flags = 0;
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    if (copies[i]) {
      ++summary.variants;
      continue;
    }
    if (!LeftOutSubjectOf(emoji[i].name).empty()) {
      ++summary.familyFriendly;
      continue;
    }
    Candidate c{&emoji[i], nullptr, CategoryOf(emoji[i])};
    if (c.category == kFlags) {
      // Flags outside the subgroup "flag" must be among the chosen ones. Those inside it need no
      // choice, but both kinds use up kMaxFlags in list order, and once it is reached every
      // further flag is counted as over.
      const bool country = emoji[i].subgroup != "flag";
      if ((country && !ChosenFlags().contains(emoji[i].name)) || flags >= kMaxFlags) {
        ++summary.flagsOver;
        continue;
      }
      ++flags;
    }
    candidates.push_back(c);
  }
  // The second emoji style after the first, so a near-identical pair keeps the font's.
  const std::size_t firstStyle = candidates.size();
  // The bound was taken before the loop, so the candidates appended here are not visited
  // themselves. An empty folder path switches the second style off.
  for (std::size_t k = 0; k < firstStyle && !inputs.emojiSvgFolder.empty(); ++k) {
    const Candidate& c = candidates[k];
    if (!TakesSecondEmojiStyle(c.category)) continue;
    // An emoji without a drawing is passed over uncounted, so reviewedOut and emojiSvg cover only
    // drawings that exist.
    if (!Files::Exists(inputs.emojiSvgFolder / EmojiSvgFileName(c.emoji->codePoints))) continue;
    if (LeftOutOfSecondStyle(c.emoji->name)) {
      ++summary.reviewedOut;
      continue;
    }
    ++summary.emojiSvg;
    // The new candidate is built from c before push_back can move the vector's storage. After this
    // call c may dangle and must not be read.
    candidates.push_back({c.emoji, nullptr, c.category, true});
  }
  for (const ClipArtEntry& entry : clipArt) {
    // Title and file name are searched together, so a subject that shows in either one leaves the
    // drawing out.
    if (!LeftOutSubjectOf(entry.title + " " + entry.file).empty()) {
      ++summary.familyFriendly;
      continue;
    }
    candidates.push_back({nullptr, &entry, entry.category});
  }
  for (const ClipArtEntry& entry : stamps) {
    if (!LeftOutSubjectOf(entry.title + " " + entry.file).empty()) {
      ++summary.familyFriendly;
      continue;
    }
    candidates.push_back({nullptr, &entry, entry.category, false, true});
  }

  std::vector<Result> results = MakeAll(candidates, inputs);

  // Near-identical pictures within a category keep their first.
  std::map<std::string, std::vector<std::size_t>> byCategory;
  for (std::size_t i = 0; i < results.size(); ++i) {
    Result& r = results[i];
    // The continue statements belong to the for loop, not the switch, so only Kept results get
    // past it.
    switch (r.made) {
      case Made::Empty: ++summary.empty; continue;
      case Made::SeveralGlyphs: ++summary.severalGlyphs; continue;
      case Made::Unrendered: ++summary.unrendered; continue;
      case Made::Kept: break;
    }
    if (r.fault != GateFault::Passed) {
      ++summary.gates[static_cast<int>(r.fault)];
      continue;
    }
    // Indices are added in rising order, so within a category the font's emoji come first, then
    // the second style, clip art and stamps. That order settles which of two similar pictures is
    // kept.
    byCategory[candidates[i].category].push_back(i);
  }
  std::vector<bool> shipped(results.size(), false);
  for (const auto& [category, members] : byCategory) {
    std::vector<ComparedPicture> compared;
    // The compared entries point into results, which must not be resized until RepeatsOfEarlier
    // has returned.
    for (const std::size_t i : members)
      compared.push_back({&results[i].likeness, ComparedName(candidates[i])});
    const std::vector<bool> repeats = RepeatsOfEarlier(compared);
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (repeats[k]) ++summary.nearIdentical;
      else shipped[members[k]] = true;
    }
  }

  std::vector<PlannedPicture> planned;
  // Grows in step with planned: the PNG at an index belongs to the plan at the same index, and
  // index.pictures is later filled in that order too. Anything skipped or added must be so in
  // both.
  std::vector<std::vector<uint8_t>> pngs;
  int nature = 0, people = 0;
  std::vector<double> colourCounts, islandShares;
  summary.closestPair = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!shipped[i]) continue;
    const Candidate& c = candidates[i];
    Result& r = results[i];
    // Pictures that failed a gate are already gone, so an empty PNG here can only mean that
    // encoding failed, and the build stops.
    if (r.png.empty()) throw std::runtime_error("cannot encode the picture of " + (c.emoji ? c.emoji->name : c.clipArt->file));
    PlannedPicture p;
    p.emoji = c.emoji;
    p.category = c.category;
    // A second-style candidate has emoji set as well, so secondStyle must be tested before emoji
    // here and in the similar choices below.
    p.entry.id = c.secondStyle ? EmojiSvgId(c.emoji->codePoints)
                 : c.emoji     ? PictureId(c.emoji->codePoints)
                               : ClipArtId(c.clipArt->file, c.stamp ? kStampPrefix : kClipArtPrefix);
    p.entry.size = r.cells;
    p.entry.colours = r.stats.effort.colours;
    p.entry.name = c.emoji ? EmojiDisplayName(c.emoji->name) : c.clipArt->title;
    p.entry.difficulty = std::string(DifficultyName(DifficultyOf(r.stats.effort)));
    p.entry.source = c.secondStyle ? "emojione" : c.emoji ? "emoji" : c.stamp ? "stamps" : "clipart";
    p.entry.added = c.secondStyle ? kEmojiSvgVersion : c.emoji ? c.emoji->versionTenths : c.clipArt->added;
    planned.push_back(std::move(p));
    // This empties r.png but leaves the rest of r, which the summary figures below still read.
    pngs.push_back(std::move(r.png));
    ++summary.bySize[r.cells];
    if (r.cells >= 80) ++summary.large;
    // The conditional picks one of four counters as an lvalue and the increment applies to it, so
    // each picture counts towards exactly one source.
    ++(c.secondStyle ? summary.fromEmojiSvg
       : c.emoji     ? summary.fromEmoji
       : c.stamp     ? summary.fromStamps
                     : summary.fromClipArt);
    nature += IsNature(c.category) ? 1 : 0;
    people += IsPeopleFlagsSymbols(c.category) ? 1 : 0;
    colourCounts.push_back(r.stats.effort.colours);
    islandShares.push_back(r.report.islands.share());
    // The starting value is the largest double, so any ordinary distance replaces it. The ID is
    // read from planned.back() because p has been moved from.
    if (r.report.closestPairDeltaE < summary.closestPair) {
      summary.closestPair = r.report.closestPairDeltaE;
      summary.closestPairPicture = planned.back().entry.id;
    }
  }
  summary.medianColours = Median(colourCounts);
  summary.medianIslandShare = Median(islandShares);
  // With no pictures the largest double would still stand here and be printed in the summary.
  if (colourCounts.empty()) summary.closestPair = 0.0;

  CatalogueIndex index;
  // Must run before the entries are copied into the index below: the plan sets the locks on
  // planned, and copies made earlier would miss them.
  if (std::string error = PlanCategories(planned, index.categories, &emoji); !error.empty())
    throw std::runtime_error(error);
  for (const PlannedPicture& p : planned) {
    index.pictures.push_back(p.entry);
    summary.locked += p.entry.locked ? 1 : 0;
  }
  // The totals are taken before the index is moved into WriteCatalogueAsset, after which its
  // vectors can no longer be relied on.
  summary.pictures = static_cast<int>(index.pictures.size());
  summary.categories = static_cast<int>(index.categories.size());
  // Guards the division when nothing was kept. Otherwise 1200 nature pictures out of 2000 give
  // 0.6, printed as "60 %".
  if (summary.pictures > 0) {
    summary.natureShare = static_cast<double>(nature) / summary.pictures;
    summary.peopleShare = static_cast<double>(people) / summary.pictures;
  }
  if (std::string error = WriteCatalogueAsset(outFolder, std::move(index), pngs); !error.empty())
    throw std::runtime_error("cannot write the catalogue: " + error);
  return summary;
}

}  // namespace velmora::tools
