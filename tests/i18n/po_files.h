#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

// One message of a .po or .pot file, its texts unescaped.
struct PoEntry {
  std::string context;
  std::string id;
  std::string plural;                      // empty for a message without plural forms
  std::vector<std::string> translations;   // msgstr, or msgstr[0], msgstr[1], ...
  bool fuzzy = false;
  std::vector<std::string> sources;        // the files of its "#:" lines, without line numbers
};

// Whether every place a message comes from is one of the files `folder`
// ("packaging/") holds: a text of the desktop entry or the metadata only.
bool OnlyFrom(const PoEntry& entry, const std::string& folder);

// The messages of a file written in GNU gettext's PO format (the header is
// the entry with the empty id); empty when the file cannot be read.
std::vector<PoEntry> ReadPoFile(const std::filesystem::path& file);

// The template the build collects, and the folder of the translations.
std::filesystem::path TemplateFile();
std::filesystem::path PoFolder();

}  // namespace velmora::testing
