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
};

// The messages of a file written in GNU gettext's PO format (the header is
// the entry with the empty id); empty when the file cannot be read.
std::vector<PoEntry> ReadPoFile(const std::filesystem::path& file);

// The template the build collects, and the folder of the translations.
std::filesystem::path TemplateFile();
std::filesystem::path PoFolder();

}  // namespace velmora::testing
