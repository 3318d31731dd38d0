// The catalogue's choices before and after drawing: the family-friendly
// list, gender and family copies, the reviewed clip-art list and its IDs,
// SVGs rendered with librsvg, the quality gates, near-identical pictures,
// names and difficulty, and a build that comes out the same twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/catalogue_pack.h"
#include "catalogue/picture_difficulty.h"
#include "platform/core/files.h"
#include "platform/sdl/sdl_codecs.h"
#include "support/temp_dir.h"
#include "tools/catalogue_builder/catalogue_builder.h"
#include "tools/catalogue_builder/clipart_list.h"
#include "tools/catalogue_builder/clipart_picture.h"
#include "tools/catalogue_builder/emoji_font.h"
#include "tools/catalogue_builder/emoji_list.h"
#include "tools/catalogue_builder/emoji_picture.h"
#include "tools/catalogue_builder/emoji_svg.h"
#include "tools/catalogue_builder/emoji_variants.h"
#include "tools/catalogue_builder/family_filter.h"
#include "tools/catalogue_builder/near_duplicates.h"
#include "tools/catalogue_builder/picture_gates.h"
#include "tools/catalogue_builder/picture_names.h"
#include "tools/catalogue_builder/svg_render.h"

namespace velmora::tools {
namespace {

// The tests read these installed files directly, and none of them skips when a file is missing: it
// fails.
constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kEmojiList = "/usr/share/unicode/emoji/emoji-test.txt";
constexpr const char* kClipArt = "/usr/share/openclipart/svg";
// The build has to define this macro as a string literal.
constexpr const char* kEmojiSvg = VELMORA_EMOJI_SVG_FOLDER;
constexpr const char* kStamps = "/usr/share/tuxpaint/stamps";

// A missing list is recorded as a failure and gives an empty vector. ASSERT_TRUE cannot be used
// here, as it needs a function that returns void.
std::vector<EmojiEntry> RealEmoji() {
  const std::optional<std::string> text = Files::ReadAllText(kEmojiList);
  EXPECT_TRUE(text) << "install Debian's unicode-data";
  return text ? ParseEmojiTest(*text) : std::vector<EmojiEntry>{};
}

TEST(FamilyFilterTest, LeavesOutTheListedSubjectsByWholeWords) {
  struct Case {
    const char* text;
    const char* subject;
  };
  // Rows without a subject must be kept. Some are near misses for whole-word matching, such as
  // "bombay duck", which begins with "bomb". The beer file name shows that underscores, hyphens,
  // capitals and an extension must not hide a word.
  const Case cases[] = {
      {"middle finger", "rude gestures"},     {"cigarette", "tobacco"},          {"syringe", "drugs"},
      {"drop of blood", "blood"},             {"bomb", "weapons"},               {"dagger", "weapons"},
      {"coffin", "death"},                    {"funeral urn", "death"},          {"no one under eighteen", "adult-only signs"},
      {"pile of poo", "excrement"},           {"beer mug", "alcohol"},           {"wine glass", "alcohol"},
      {"Man_Drinking-Beer.svg", "alcohol"},   {"fox", ""},                       {"fork and knife", ""},
      {"bullet train", ""},                   {"chocolate bar", ""},             {"bombay duck", ""},
      {"sewing needle", ""},                  {"ghost", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LeftOutSubjectOf(c.text), c.subject) << c.text;
}

TEST(EmojiVariantsTest, KeepsTheDefaultFormOfGenderAndFamilyCopies) {
  const std::vector<EmojiEntry> emoji = RealEmoji();
  const std::vector<bool> copies = GenderAndFamilyCopies(emoji);
  // `copies` runs parallel to `emoji`, so the position of a name in one is its position in the
  // other. A name that is not in the list fails by itself; otherwise it would pass unnoticed among
  // the kept ones, where false is expected.
  const auto isCopy = [&](const std::string& name) {
    const auto it = std::find_if(emoji.begin(), emoji.end(), [&](const EmojiEntry& e) { return e.name == name; });
    EXPECT_NE(it, emoji.end()) << name;
    return it != emoji.end() && copies[static_cast<std::size_t>(it - emoji.begin())];
  };
  // The kept list below holds neutral forms for these: "cook" for both cooks, "merperson" for
  // merman and mermaid, "Santa Claus" for "Mrs. Claus".
  for (const char* copy : {"woman cook", "man cook", "man running", "woman running", "man", "woman", "boy", "girl",
                           "merman", "mermaid", "family: man, woman, boy", "kiss: woman, man",
                           "couple with heart: woman, man", "men holding hands", "Mrs. Claus"})
    EXPECT_TRUE(isCopy(copy)) << copy;
  for (const char* kept : {"cook", "person running", "person", "child", "merperson", "family", "kiss",
                           "couple with heart", "people holding hands", "Santa Claus", "fox", "flag: France"})
    EXPECT_FALSE(isCopy(kept)) << kept;
  // A floor over the full list, so that a rule that catches little beyond the names above does not
  // pass.
  EXPECT_GT(std::count(copies.begin(), copies.end(), true), 150);
}

TEST(ClipArtListTest, ReadsReviewedEntriesAndRefusesMalformedOnes) {
  const std::vector<ClipArtEntry> entries =
      ParseClipArtList("# comment\n\nanimals/birds/eagle_01.svg\tEagle\tBirds\nfood/fruit/pear.svg\tPear\tFruit & veg\t170\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].title, "Eagle");
  EXPECT_EQ(entries[0].category, "Birds");
  EXPECT_EQ(entries[0].added, kFirstClipArtVersion);
  EXPECT_EQ(entries[1].added, 170);
  EXPECT_EQ(entries[1].line, 4);
  // In order: no category, an empty title, a version that is no number, a path that leaves the
  // folder, one file listed twice, and two files in different folders whose names differ only by a
  // space against a hyphen.
  for (const char* bad : {"a.svg\tA\n", "a.svg\t\tBirds\n", "a.svg\tA\tBirds\tnew\n", "../a.svg\tA\tBirds\n",
                          "a.svg\tA\tBirds\na.svg\tB\tBirds\n", "x/a b.svg\tA\tBirds\ny/a-b.svg\tB\tBirds\n"})
    EXPECT_THROW(ParseClipArtList(bad), std::runtime_error) << bad;
}

// The folder plays no part, so a file can move without changing its ID, but renaming it gives it a
// new one. Letters become lower case, underscores become hyphens, and one at the end is dropped.
TEST(ClipArtListTest, IdsComeFromTheFileNameAlone) {
  EXPECT_EQ(ClipArtId("animals/birds/duck_yellow_kurt_cagle_.svg"), "clip-duck-yellow-kurt-cagle");
  EXPECT_EQ(ClipArtId("unsorted/Pinguino1.svg"), "clip-pinguino1");
  EXPECT_EQ(ClipArtId("food/fruit/apple.svg"), "clip-apple");
  EXPECT_TRUE(IsCatalogueId(ClipArtId("recreation/sports/8_ball_jarno_vasamaa.svg")));
}

TEST(ClipArtListTest, TheRepositorysListNamesRealFilesOnce) {
  const std::optional<std::string> text = Files::ReadAllText(VELMORA_SOURCE_DIR "/tools/catalogue_builder/clipart_list.tsv");
  ASSERT_TRUE(text);
  // Parsing throws on a file listed twice, as the malformed entries above show, so the loop below
  // needs no check for repeats.
  const std::vector<ClipArtEntry> entries = ParseClipArtList(*text);
  EXPECT_GE(entries.size(), 500u);
  for (const ClipArtEntry& e : entries) {
    EXPECT_TRUE(Files::Exists(std::filesystem::path(kClipArt) / e.file)) << e.file;
    // Title and file name are both searched, since a left-out subject may be named in just one of
    // them. The space keeps the last word of the title apart from the path.
    EXPECT_EQ(LeftOutSubjectOf(e.title + " " + e.file), "") << e.file;
  }
}

TEST(SvgRenderTest, RendersARealClipArtAndRefusesABrokenFile) {
  std::string error;
  const auto rendered = RenderSvg(std::filesystem::path(kClipArt) / "food/fruit/pear.svg", 256, &error);
  ASSERT_TRUE(rendered) << error;
  EXPECT_EQ(rendered->width, 256);
  // Counts fully opaque pixels only. The pear must cover more than a tenth of the square, over
  // 6,553 of 65,536 pixels, so an empty rendering fails, and less than all of it, so a filled
  // background fails too.
  int opaque = 0;
  for (const pixelart::Rgba8& p : rendered->pixels) opaque += p.a == 255;
  EXPECT_GT(opaque, 256 * 256 / 10);
  EXPECT_LT(opaque, 256 * 256) << "a transparent background";

  testing::TempDir dir;
  const auto broken = dir.path() / "broken.svg";
  // The drawing stops in the middle of an element, so it is not well-formed XML.
  ASSERT_EQ(Files::WriteAllTextAtomic(broken, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"), "");
  // Cleared so that the text checked below can only come from the failing call.
  error.clear();
  EXPECT_FALSE(RenderSvg(broken, 64, &error));
  EXPECT_FALSE(error.empty());
}

TEST(ClipArtPictureTest, ADetailedDrawingGetsALargeGridAndPassesTheGates) {
  const auto rendered =
      RenderSvg(std::filesystem::path(kClipArt) / "animals/birds/gallo_di_profilo_archite_01.svg", kClipArtRenderSide, nullptr);
  ASSERT_TRUE(rendered);
  const CataloguePicture picture = MakeClipArtPicture(*rendered);
  // The grid size is chosen by MakeClipArtPicture from the drawing, so the test pins a range and
  // not one number.
  EXPECT_GE(picture.cells, 96);
  EXPECT_LE(picture.cells, 128);
  const PictureStats stats = MeasurePicture(picture.picture);
  EXPECT_LE(stats.effort.colours, 40);
  EXPECT_EQ(CheckGates(stats), GateFault::Passed);
}

// A palette picture from rows of letters: '.' transparent, 'k' black,
// 'w' white, other letters colours of their own.
pixelart::PalettePicture Picture(const std::vector<std::string>& rows) {
  pixelart::PalettePicture p;
  p.height = static_cast<int>(rows.size());
  // The first row sets the width, so there must be at least one row and all rows must be equally
  // long.
  p.width = static_cast<int>(rows[0].size());
  std::string letters;
  for (const std::string& row : rows)
    for (const char c : row) {
      if (c == '.') {
        p.indices.push_back(pixelart::PalettePicture::kTransparent);
        continue;
      }
      // A letter's place in `letters` is also its palette index; both grow together when a letter
      // is first seen. Transparent cells never get an entry.
      std::size_t i = letters.find(c);
      if (i == std::string::npos) {
        letters += c;
        i = letters.size() - 1;
        // The shade follows from the index, which keeps the letters apart: the first gives (40,
        // 160, 90), the second (70, 130, 90).
        const uint8_t v = static_cast<uint8_t>(40 + 30 * i);
        p.palette.push_back(c == 'k' ? pixelart::Rgba8{0, 0, 0, 255}
                            : c == 'w' ? pixelart::Rgba8{255, 255, 255, 255}
                                       : pixelart::Rgba8{v, static_cast<uint8_t>(200 - v), 90, 255});
      }
      p.indices.push_back(static_cast<int32_t>(i));
    }
  return p;
}

std::vector<std::string> Stripes(const std::string& colours, int size, char fill = 0) {
  std::vector<std::string> rows;
  for (int y = 0; y < size; ++y) {
    std::string row;
    // Scales the column to a position in `colours`, which makes vertical stripes as even as whole
    // cells allow. "abc" at size 20 gives a for columns 0 to 6, b for 7 to 13 and c for 14 to 19.
    for (int x = 0; x < size; ++x) row += fill ? fill : colours[static_cast<std::size_t>(x * colours.size() / size)];
    rows.push_back(row);
  }
  return rows;
}

TEST(PictureGatesTest, EachGateLeavesOutThePictureItNames) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    GateFault fault;
  };
  // Ten letters over 40 columns give four columns each, so black fills 28 of 40. The 480 cells
  // left to paint are more than the 400 of the passing picture, so a shortage of cells cannot be
  // what stops this one.
  const std::vector<std::string> prefilled = Stripes("abckkkkkkk", 40);
  std::vector<std::string> speckled;  // no cell touches its own colour
  for (int y = 0; y < 20; ++y) {
    std::string row;
    // The cell to the right and the cell below always have the next letter. Equal letters do meet
    // at their corners, along the diagonals, so this row also depends on corners not joining cells
    // into one island.
    for (int x = 0; x < 20; ++x) row += "abc"[(x + y) % 3];
    speckled.push_back(row);
  }
  // Each row aims at one gate. Black does not count towards the colours, so "abk" fails just as
  // "ab" does. In "aaaaaaabcd" a takes 14 of 20 columns while there are still four colours, which
  // leaves the share of a as the only fault.
  const Case cases[] = {
      {"three even stripes", Stripes("abc", 20), GateFault::Passed},
      {"two colours", Stripes("ab", 20), GateFault::FewColours},
      {"two colours and black", Stripes("abk", 20), GateFault::FewColours},
      {"one colour on most", Stripes("aaaaaaabcd", 20), GateFault::OneColour},
      {"black on most", prefilled, GateFault::MostlyPrefilled},
      {"too small", Stripes("abc", 10), GateFault::FewCells},
      {"single cells everywhere", speckled, GateFault::Speckled},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckGates(MeasurePicture(Picture(c.rows))), c.fault) << c.what;
}

TEST(PictureGatesTest, CountsAreasOfOneColourAsIslands) {
  // The three b cells touch side by side and form one island; the two pairs of a are kept apart by
  // the middle row. Black and white are the two prefilled cells and count neither as colours nor
  // as islands, which leaves 9 - 2 = 7 to paint.
  const PictureStats stats = MeasurePicture(Picture({"aab", "kbb", "aaw"}));
  EXPECT_EQ(stats.effort.colours, 2);
  EXPECT_EQ(stats.effort.paintableCells, 7);
  EXPECT_EQ(stats.effort.islands, 3);  // a at the top, b, a at the bottom
  EXPECT_EQ(stats.prefilledCells, 2);
  EXPECT_EQ(stats.singleCellIslands, 0);
}

TEST(DifficultyTest, FollowsTheScoredRule) {
  struct Case {
    PictureEffort effort;
    Difficulty difficulty;
  };
  // No single number decides. The two rows that start with 3000 differ only in the middle number,
  // 5 against 12, and are Medium and Hard; {400, 20, 300} is Hard though its first number equals
  // that of the first Easy row.
  const Case cases[] = {
      {{400, 4, 40}, Difficulty::Easy},      {{800, 5, 50}, Difficulty::Easy},
      {{599, 6, 59}, Difficulty::Easy},      {{800, 8, 100}, Difficulty::Medium},
      {{3000, 5, 100}, Difficulty::Medium},  {{400, 20, 300}, Difficulty::Hard},
      {{3000, 12, 100}, Difficulty::Hard},   {{16000, 40, 1500}, Difficulty::Hard},
  };
  for (const Case& c : cases) EXPECT_EQ(DifficultyOf(c.effort), c.difficulty) << c.effort.paintableCells;
  // The name must turn back into the same value.
  EXPECT_EQ(DifficultyFromName(DifficultyName(Difficulty::Hard)), Difficulty::Hard);
}

TEST(PictureNamesTest, NamesComeFromTheEmojiList) {
  EXPECT_EQ(EmojiDisplayName("fox"), "Fox");
  // The prefix moves behind the country's name; the next line checks that capitals inside a name
  // survive.
  EXPECT_EQ(EmojiDisplayName("flag: Japan"), "Japan flag");
  EXPECT_EQ(EmojiDisplayName("T-Rex"), "T-Rex");
}

TEST(NearDuplicatesTest, ClockFacesTwinFlagsAndHeartsOfOneShapeGoTogetherOtherPicturesDoNot) {
  InstallSdlCodecs();
  const EmojiFont font(kFont);
  // The likeness is measured on the finished picture from MakeEmojiPicture, not on the glyph as
  // the font draws it.
  const auto likeness = [&](std::vector<char32_t> cps) {
    const RasterPtr glyph = font.Render(cps);
    EXPECT_TRUE(glyph);
    return LikenessOf(MakeEmojiPicture(*glyph).picture);
  };
  const PictureLikeness twelve = likeness({0x1F55B}), one = likeness({0x1F550});
  const PictureLikeness fox = likeness({0x1F98A}), cat = likeness({0x1F431});
  // U+FE0F asks for the colour form of a character that may also be shown as plain text, such as
  // the frowning face or the red heart.
  const PictureLikeness grinning = likeness({0x1F600}), frowning = likeness({0x2639, 0xFE0F});
  // A flag is two regional indicator letters, here N O and S J. Svalbard flies Norway's flag, so
  // these two should match.
  const PictureLikeness norway = likeness({0x1F1F3, 0x1F1F4}), svalbard = likeness({0x1F1F8, 0x1F1EF});
  const PictureLikeness france = likeness({0x1F1EB, 0x1F1F7}), italy = likeness({0x1F1EE, 0x1F1F9});
  // Puts the three measured differences into the failure message, to show which one decided.
  const auto explain = [](const PictureLikeness& a, const PictureLikeness& b) {
    const LikenessDifference d = Compare(a, b);
    return std::to_string(d.outline) + " " + std::to_string(d.lines) + " " + std::to_string(d.colour);
  };
  EXPECT_TRUE(NearIdentical(twelve, one)) << explain(twelve, one);
  EXPECT_TRUE(NearIdentical(norway, svalbard)) << explain(norway, svalbard);
  // Both flags are three vertical stripes, so outline and lines alone would make them one picture.
  EXPECT_FALSE(NearIdentical(france, italy)) << "flags differ by their colours";
  EXPECT_FALSE(NearIdentical(fox, cat));
  EXPECT_FALSE(NearIdentical(grinning, frowning)) << explain(grinning, frowning);

  // Only a name with a colour word has a form without it. Two names that become equal this way,
  // such as those of the hearts below, mark pictures that differ in colour alone.
  EXPECT_EQ(ColourlessName("blue heart"), "heart");
  EXPECT_EQ(ColourlessName("large orange diamond"), "large diamond");
  EXPECT_EQ(ColourlessName("fox"), "");
  const PictureLikeness red = likeness({0x2764, 0xFE0F}), blue = likeness({0x1F499});
  // The first of a group stays and later ones are marked, so the order of the list decides which
  // is kept. Blue repeats red although the fox stands between them, and twelve o'clock gives way
  // because one o'clock comes first here.
  EXPECT_EQ(RepeatsOfEarlier({{&red, "red heart"}, {&fox, "fox"}, {&blue, "blue heart"}, {&one, "one o’clock"},
                              {&twelve, "twelve o’clock"}}),
            (std::vector<bool>{false, false, true, false, true}));
}

TEST(EmojiSvgTest, FindsTheDrawingOfAnEmojiByItsCodePointsAndNamesItsPicture) {
  struct Case {
    std::vector<char32_t> codePoints;
    const char* file;
    const char* id;
  };
  // Both forms drop U+FE0F. The file name uses capitals and pads to four digits, while the ID uses
  // small letters without padding: 0x23 is 0023 in one and 23 in the other.
  const Case cases[] = {
      {{0x1F98A}, "1F98A.svg", "emojione-1f98a"},
      {{0x23, 0xFE0F, 0x20E3}, "0023-20E3.svg", "emojione-23-20e3"},
      {{0x2764, 0xFE0F}, "2764.svg", "emojione-2764"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EmojiSvgFileName(c.codePoints), c.file);
    EXPECT_EQ(EmojiSvgId(c.codePoints), c.id);
    EXPECT_TRUE(Files::Exists(std::filesystem::path(kEmojiSvg) / c.file)) << c.file << ": install ruby-gemojione";
  }
  EXPECT_TRUE(TakesSecondEmojiStyle("Animals"));
  EXPECT_TRUE(TakesSecondEmojiStyle("Vehicles"));
  for (const char* category : {"Faces", "People", "Symbols", "Flags", "Hearts"})
    EXPECT_FALSE(TakesSecondEmojiStyle(category)) << category;
}

TEST(CatalogueBuildTest, TwoBuildsWriteTheSameIdsAndBytes) {
  InstallSdlCodecs();
  testing::TempDir dir;
  // The second emoji style from a few of its drawings: a fox and a pizza
  // it takes, a slot machine left out on review, a face (a category it does
  // not take) and a beer (not family-friendly).
  const auto emojiSvg = dir.path() / "emojione";
  std::filesystem::create_directories(emojiSvg);
  // Copying just five drawings keeps the second style's counts small enough to check exactly
  // further down.
  for (const char* file : {"1F98A.svg", "1F355.svg", "1F3B0.svg", "1F600.svg", "1F37A.svg"})
    std::filesystem::copy_file(std::filesystem::path(kEmojiSvg) / file, emojiSvg / file);
  const auto list = dir.path() / "clipart.tsv";
  ASSERT_EQ(Files::WriteAllTextAtomic(list, "animals/birds/gallo_di_profilo_archite_01.svg\tRooster\tBirds\n"
                                            "food/fruit/pear.svg\tPear\tFruit & veg\n"
                                            "animals/dinosaurs/dino_architetto_francesc_05.svg\tDinosaur\tDinosaurs\n"
                                            "recreation/sports/cricket_bat_01.svg\tCricket bat\tSports & games\n"),
            "");
  // Tux Paint's stamps: one drawn in pixels, one as an SVG.
  const auto stamps = dir.path() / "stamps.tsv";
  ASSERT_EQ(Files::WriteAllTextAtomic(stamps, "animals/birds/owl.png\tOwl\tBirds\t170\n"
                                              "clothes/hats/crown1.svg\tCrown\tClothing\t170\n"),
            "");
  // The values are matched to the fields by position, and several are paths of the same kind, so
  // swapping two of them would still compile.
  const BuildInputs inputs{kFont, kEmojiList, list, kClipArt, emojiSvg, stamps, kStamps};
  // Both builds run in one process on the same inputs, so state left behind by the first could
  // also show up as a difference in the second.
  const BuildSummary first = BuildCatalogue(inputs, dir.path() / "a");
  const BuildSummary second = BuildCatalogue(inputs, dir.path() / "b");
  EXPECT_EQ(first.Line(), second.Line());
  EXPECT_EQ(Files::ReadAllBytes(dir.path() / "a" / CataloguePack::kIndexFile),
            Files::ReadAllBytes(dir.path() / "b" / CataloguePack::kIndexFile));
  EXPECT_EQ(Files::ReadAllBytes(dir.path() / "a" / CataloguePack::kPackFile),
            Files::ReadAllBytes(dir.path() / "b" / CataloguePack::kPackFile));

  // The two outputs are compared above, so only the first one is opened and looked into.
  const auto pack = CataloguePack::Open(dir.path() / "a");
  const CataloguePictureEntry* fox = pack->Find("emoji-1f98a");
  // ASSERT leaves the test here, before the lines below would follow a null pointer.
  ASSERT_NE(fox, nullptr) << "the fox under its stable ID";
  EXPECT_EQ(fox->name, "Fox");
  EXPECT_EQ(fox->source, "emoji");
  EXPECT_FALSE(fox->difficulty.empty());
  const CataloguePictureEntry* rooster = pack->Find("clip-gallo-di-profilo-archite-01");
  ASSERT_NE(rooster, nullptr);
  EXPECT_EQ(rooster->name, "Rooster");
  EXPECT_EQ(rooster->source, "clipart");
  EXPECT_GE(rooster->size, 80);
  // The same emoji appears twice under one name; the ID prefix and the source tell the two styles
  // apart.
  const CataloguePictureEntry* secondFox = pack->Find("emojione-1f98a");
  ASSERT_NE(secondFox, nullptr) << "the fox in the second style beside the first";
  EXPECT_EQ(secondFox->name, "Fox");
  EXPECT_EQ(secondFox->source, "emojione");
  EXPECT_NE(pack->Find("emojione-1f355"), nullptr) << "pizza";
  for (const char* gone : {"emojione-1f3b0", "emojione-1f600", "emojione-1f37a"})
    EXPECT_EQ(pack->Find(gone), nullptr) << gone;
  // Of the five drawings, the fox and the pizza are taken and only the slot machine counts as left
  // out on review; the face and the beer go by other rules.
  EXPECT_EQ(first.emojiSvg, 2);
  EXPECT_EQ(first.reviewedOut, 1);
  EXPECT_EQ(first.fromEmojiSvg, 2);
  // One stamp is a PNG and the other an SVG, yet both IDs are formed alike from the file name. The
  // 170 comes from the fourth column of the list above.
  for (const auto& [id, name] : {std::pair{"stamp-owl", "Owl"}, std::pair{"stamp-crown1", "Crown"}}) {
    const CataloguePictureEntry* stamp = pack->Find(id);
    ASSERT_NE(stamp, nullptr) << id;
    EXPECT_EQ(stamp->name, name);
    EXPECT_EQ(stamp->source, "stamps");
    EXPECT_EQ(stamp->added, 170);
  }
  EXPECT_EQ(first.fromStamps, 2);
  for (const char* gone : {"emoji-1f595" /* middle finger */, "emoji-1f6ac" /* cigarette */,
                           "emoji-1f469-200d-1f373" /* woman cook */})
    EXPECT_EQ(pack->Find(gone), nullptr) << gone;
  // The woman cook above is a gender copy; the neutral cook it copies has to remain.
  EXPECT_NE(pack->Find("emoji-1f9d1-200d-1f373"), nullptr) << "the cook stays";
  // Stays 0 when there is no such category, which then fails the lower bound below.
  int flags = 0;
  for (const CatalogueCategoryEntry& c : pack->index().categories)
    if (c.name == "Flags") flags = static_cast<int>(c.ids.size());
  EXPECT_GT(flags, 20);
  EXPECT_LE(flags, 100);
  // These counts depend on the installed font and emoji list, so they have floors, unlike the
  // exact numbers for the small lists written by this test.
  EXPECT_GT(first.variants, 150);
  EXPECT_GT(first.familyFriendly, 20);
  EXPECT_GT(first.nearIdentical, 5);
  EXPECT_NE(first.Line().find("not family-friendly"), std::string::npos);
}

}  // namespace
}  // namespace velmora::tools
