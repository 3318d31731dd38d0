#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::tools {

// One reviewed clip art of the list: the SVG's path under the clip-art
// folder, the title the library shows, its category and the catalogue
// version that added it.
struct ClipArtEntry {
  std::string file;      // "animals/birds/parrot_ganson.svg"
  std::string title;     // "Parrot"
  std::string category;  // "Birds"
  int added = 0;
  int line = 0;  // in the list, for messages
};

// The catalogue version of clip art that carries none in the list.
inline constexpr int kFirstClipArtVersion = 160;

// Parses the reviewed list: one picture a line, tab-separated
// `file<TAB>title<TAB>category[<TAB>version]`; blank lines and lines
// starting with '#' are skipped. Throws std::runtime_error naming the line
// of a malformed entry, of a file listed twice or of two files that would
// share one ID.
// Tux Paint's stamps (tuxpaint-stamps-default) come in a list of their own,
// of the same form, whose IDs start with "stamp-".
inline constexpr std::string_view kClipArtPrefix = "clip-";
inline constexpr std::string_view kStampPrefix = "stamp-";
std::vector<ClipArtEntry> ParseClipArtList(std::string_view text, std::string_view idPrefix = kClipArtPrefix);

// "clip-parrot-ganson": the SVG's file name without its folder and
// extension, in lower case, every run of other characters than a-z and 0-9
// made one '-'. It depends on the file alone, so it stays from build to build.
std::string ClipArtId(std::string_view file, std::string_view idPrefix = kClipArtPrefix);

}  // namespace velmora::tools
