// The picture names of other languages, read from CLDR's annotations.
#include <gtest/gtest.h>

#include <string>

#include "tools/picture_names/cldr_annotations.h"

namespace velmora::tools {
namespace {

TEST(CldrNamesTest, SpokenNamesAreKeyedByPictureIdAndCapitalised) {
  // Only four of the seven annotations survive. The fox's keyword row has no type="tts", the
  // hedgehog's arrows stand for an inherited name, and the waving hand carries a skin tone.
  const std::string xml = R"(<ldml><annotations>
		<annotation cp="🦊">fuchs | tier</annotation>
		<annotation cp="🦊" type="tts">fuchs</annotation>
		<annotation cp="☺️" type="tts">lächelndes Gesicht</annotation>
		<annotation cp="🇯🇵" type="tts">Flagge: Japan</annotation>
		<annotation cp="&amp;" type="tts">kaufmännisches &amp;</annotation>
		<annotation cp="🦔" type="tts">↑↑↑</annotation>
		<annotation cp="👋🏽" type="tts">winkende Hand: mittlere Hautfarbe</annotation>
	</annotations></ldml>)";
  const std::map<std::string, std::string> names = ReadSpokenNames(xml);
  EXPECT_EQ(names.size(), 4u) << "keywords, inherited names and skin-tone variants are left out";
  EXPECT_EQ(names.at("emoji-1f98a"), "Fuchs");
  // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
  // and the "c" of "chelndes" is one.
  EXPECT_EQ(names.at("emoji-263a"), "L\xC3\xA4" "chelndes Gesicht") << "FE0F is not part of an ID";
  EXPECT_EQ(names.at("emoji-1f1ef-1f1f5"), "Flagge: Japan");
  // The entity is decoded in both places: the cp attribute becomes U+0026 and so the key ends in
  // 26, and the name ends in a plain ampersand.
  EXPECT_EQ(names.at("emoji-26"), "Kaufm\xC3\xA4nnisches &");
  EXPECT_FALSE(names.count("emoji-1f994"));
}

TEST(CldrNamesTest, TheFirstLetterOfEveryShippedAlphabetIsCapitalised) {
  // The two-byte letters show why no single byte rule is enough: é to É changes C3 A9 to C3 89, ł
  // to Ł changes C5 82 to C5 81, and ё to Ё changes the lead byte too, D1 91 to D0 81. A capital,
  // a digit and an empty name come back unchanged.
  for (const auto& [name, capitalised] : std::vector<std::pair<std::string, std::string>>{
           {"renard", "Renard"}, {"\xC3\xA9" "l\xC3\xA9phant", "\xC3\x89" "l\xC3\xA9phant"},
           {"\xC5\x82" "ab\xC4\x99" "d\xC5\xBA", "\xC5\x81" "ab\xC4\x99" "d\xC5\xBA"},
           {"\xC5\xBC" "aba", "\xC5\xBB" "aba"}, {"\xC4\x85", "\xC4\x84"},
           {"\xD1\x91\xD0\xB6", "\xD0\x81\xD0\xB6"}, {"\xD0\xBB\xD0\xB8\xD1\x81\xD0\xB0", "\xD0\x9B\xD0\xB8\xD1\x81\xD0\xB0"},
           {"Fuchs", "Fuchs"}, {"3D glasses", "3D glasses"}, {"", ""}})
    EXPECT_EQ(CapitalizeFirst(name), capitalised) << name;
}

TEST(CldrNamesTest, ClipArtNamedAsAnEmojiTakesItsNameInTheLanguage) {
  // Both stars are "Stern" in German, yet the clip art star gets no name: an English name held by
  // two emoji is ambiguous whatever the translations say.
  const std::map<std::string, std::string> english = {
      {"emoji-1f989", "Owl"}, {"emoji-1f388", "Balloon"}, {"emoji-1f4a0", "Star"}, {"emoji-2b50", "Star"}};
  const std::map<std::string, std::string> german = {
      {"emoji-1f989", "Eule"}, {"emoji-1f4a0", "Stern"}, {"emoji-2b50", "Stern"}};
  const std::map<std::string, std::string> pictures = {
      {"clip-owl-01", "OWL"},           // case does not matter
      {"clip-owl-02", "Owl"},           // two pictures may share a name
      {"clip-balloon-01", "Balloon"},   // no German name: stays English
      {"clip-star-01", "Star"},         // two emoji share the English name
      {"clip-gull-01", "Gull"},         // no such emoji
      {"emoji-1f989", "Owl"}};          // emoji are named by their own ID
  const std::map<std::string, std::string> names = NamesOfLikeNamedPictures(pictures, english, german);
  // Comparing the whole map also fails on an extra entry, so the four pictures without a match
  // must be absent rather than mapped to their English names.
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"clip-owl-01", "Eule"}, {"clip-owl-02", "Eule"}}));
}

TEST(CldrNamesTest, PictureIdsFollowTheCatalogue) {
  EXPECT_EQ(EmojiPictureId("\xF0\x9F\xA6\x8A"), "emoji-1f98a");
  // The bytes are U+2764 followed by U+FE0F, and the selector leaves no trace in the ID.
  EXPECT_EQ(EmojiPictureId("\xE2\x9D\xA4\xEF\xB8\x8F"), "emoji-2764");
  EXPECT_EQ(EmojiPictureId("\xFF"), "") << "not UTF-8";
}

}  // namespace
}  // namespace velmora::tools
