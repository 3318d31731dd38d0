/*
 * Reads PO files line by line into PoEntry records for the translation tests. ReadPoFile fills one
 * entry at a time and stores it when a blank line, a new message or the end of the file closes it.
 * Unquote decodes each quoted piece, and continuation lines are appended to the field last opened.
 */
#include "i18n/po_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmora::testing {
namespace {

// The text of a quoted PO string, escapes resolved.
std::string Unquote(const std::string& quoted) {
  std::string out;
  const std::size_t first = quoted.find('"'), last = quoted.rfind('"');
  // Covers both a line without quotes and one with a single quote.
  if (first == std::string::npos || last <= first) return out;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (quoted[i] == '\\' && i + 1 < last) {
      const char c = quoted[++i];
      // Besides \n and \t, an escaped character stands for itself, as in \" and \\.
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += quoted[i];
    }
  }
  return out;
}

}  // namespace

bool OnlyFrom(const PoEntry& entry, const std::string& folder) {
  // all_of is true for an empty list, so a message without sources is ruled out first.
  return !entry.sources.empty() && std::all_of(entry.sources.begin(), entry.sources.end(),
                                               [&](const std::string& file) { return file.starts_with(folder); });
}

std::filesystem::path TemplateFile() { return VELMORA_POT_FILE; }
std::filesystem::path PoFolder() { return VELMORA_PO_DIR; }

std::vector<PoEntry> ReadPoFile(const std::filesystem::path& file) {
  std::vector<PoEntry> entries;
  std::ifstream in(file);
  PoEntry entry;
  bool started = false;
  std::string* field = nullptr;
  // Stores the entry only if a msgid was seen, then clears everything, so flags and sources do not
  // leak into the next message.
  auto finish = [&] {
    if (started) entries.push_back(entry);
    entry = PoEntry{};
    started = false;
    field = nullptr;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      finish();
    } else if (line.rfind("#,", 0) == 0) {
      // Comments precede their message, so one that follows a started message belongs to the next,
      // even without a blank line between.
      if (started) finish();
      if (line.find("fuzzy") != std::string::npos) entry.fuzzy = true;
    } else if (line.rfind("#:", 0) == 0) {
      if (started) finish();
      std::istringstream places(line.substr(2));
      // Cuts the line number: "app/a.cpp:12" becomes "app/a.cpp".
      for (std::string place; places >> place;) entry.sources.push_back(place.substr(0, place.find(':')));
    } else if (line[0] == '#') {
      if (started) finish();
    } else if (line.rfind("msgctxt ", 0) == 0) {
      if (started) finish();
      entry.context = Unquote(line);
      field = &entry.context;
    } else if (line.rfind("msgid_plural ", 0) == 0) {
      entry.plural = Unquote(line);
      field = &entry.plural;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (started) finish();
      started = true;
      entry.id = Unquote(line);
      field = &entry.id;
    } else if (line.rfind("msgstr", 0) == 0) {
      entry.translations.push_back(Unquote(line.substr(line.find(' '))));
      // Taken anew after each push_back, which may move the strings.
      field = &entry.translations.back();
    } else if (line[0] == '"' && field) {
      *field += Unquote(line);
    }
  }
  // The last message may have no blank line after it.
  finish();
  return entries;
}

}  // namespace velmora::testing
