/*
 * Reads a tab-separated clip-art list into entries and derives a stable ID from each file name.
 * ParseClipArtList walks the text line by line, cuts each line with SplitTabs and keeps two maps,
 * of files and of IDs, so that a clash can name the earlier line. The first bad line throws, so a
 * caller gets the whole list or nothing.
 */
#include "tools/catalogue_builder/clipart_list.h"

#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>

namespace velmora::tools {
namespace {

// Keeps empty fields: "a\t\tb" gives three, the middle one empty, so the caller can tell a blank
// field from a missing one. The views point into `line`.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::string ClipArtId(std::string_view file, std::string_view idPrefix) {
  std::string_view stem = file;
  if (const std::size_t slash = stem.rfind('/'); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
  if (const std::size_t dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
  std::string id(idPrefix);
  for (const char c : stem) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The 0x80 test keeps the ID plain ASCII even where a locale counts higher bytes as letters.
    if (std::isalnum(u) && u < 0x80) {
      id += static_cast<char>(std::tolower(u));
    } else if (id.back() != '-') {
      // A run adds one '-' only, and none right after a prefix that ends in '-': "_Red__cat.svg"
      // becomes "clip-red-cat".
      id += '-';
    }
  }
  while (id.back() == '-') id.pop_back();
  return id;
}

std::vector<ClipArtEntry> ParseClipArtList(std::string_view text, std::string_view idPrefix) {
  std::vector<ClipArtEntry> entries;
  std::map<std::string, int> files, ids;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before any line is skipped, so messages match the line numbers an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = SplitTabs(line);
    const std::string where = "the clip-art list, line " + std::to_string(number) + ": ";
    if (fields.size() < 3 || fields.size() > 4 || fields[0].empty() || fields[1].empty() || fields[2].empty())
      throw std::runtime_error(where + "expected file, title and category separated by tabs");
    ClipArtEntry entry{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), kFirstClipArtVersion, number};
    if (fields.size() == 4) {
      const auto [ptr, ec] = std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), entry.added);
      // Text left over after the digits, as in "170a", fails as well, and so does an empty fourth
      // field.
      if (ec != std::errc() || ptr != fields[3].data() + fields[3].size())
        throw std::runtime_error(where + "the version is not a whole number");
    }
    if (entry.file.find("..") != std::string::npos || entry.file.front() == '/')
      throw std::runtime_error(where + "the file must lie inside the clip-art folder");
    // emplace leaves an existing entry alone, so `it` still holds the line that listed the file
    // first.
    if (const auto [it, fresh] = files.emplace(entry.file, number); !fresh)
      throw std::runtime_error(where + entry.file + " is listed on line " + std::to_string(it->second) + " already");
    // Folders are not part of the ID, so "a/cat.svg" and "b/Cat.svg" collide here although their
    // paths differ.
    if (const auto [it, fresh] = ids.emplace(ClipArtId(entry.file, idPrefix), number); !fresh)
      throw std::runtime_error(where + entry.file + " has the ID of line " + std::to_string(it->second));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace velmora::tools
