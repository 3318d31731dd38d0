// Build-time program: the names of the catalogue's emoji pictures in one
// language, from CLDR's annotations, as a translation file whose ids are
// the picture IDs (msgfmt compiles it into the language's picture names).
// Given the catalogue's index, its other pictures named as an emoji is
// named in English take that emoji's name too.
//   velmora_picture_names CLDR_COMMON_DIR CLDR_LOCALE OUT.po [CATALOGUE.json]
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "catalogue/catalogue_index.h"
#include "tools/picture_names/cldr_annotations.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The spoken names of one locale; false, said, when a file cannot be read.
bool ReadNames(const std::string& common, const std::string& locale, std::map<std::string, std::string>& names) {
  // Sequences (flags, families) come from the derived file; single emoji win.
  for (const char* folder : {"/annotationsDerived/", "/annotations/"}) {
    const std::string xml = ReadText(common + folder + locale + ".xml");
    if (xml.empty()) {
      std::fprintf(stderr, "velmora_picture_names: cannot read %s%s%s.xml\n", common.c_str(), folder, locale.c_str());
      return false;
    }
    for (auto& [id, name] : velmora::tools::ReadSpokenNames(xml)) names[id] = std::move(name);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fputs("usage: velmora_picture_names CLDR_COMMON_DIR CLDR_LOCALE OUT.po [CATALOGUE.json]\n", stderr);
    return 2;
  }
  const std::string common = argv[1], locale = argv[2], output = argv[3];
  std::map<std::string, std::string> names;
  if (!ReadNames(common, locale, names)) return 1;
  if (argc == 5) {
    std::map<std::string, std::string> english, pictures;
    if (!ReadNames(common, "en", english)) return 1;
    try {
      for (const velmora::CataloguePictureEntry& p : velmora::ReadCatalogueIndex(ReadText(argv[4])).pictures)
        pictures[p.id] = p.name;
    } catch (const velmora::CatalogueError& e) {
      std::fprintf(stderr, "velmora_picture_names: %s: %s\n", argv[4], e.what());
      return 1;
    }
    names.merge(velmora::tools::NamesOfLikeNamedPictures(pictures, english, names));
  }
  std::ostringstream po;
  po << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const auto& [id, name] : names) po << "\nmsgid " << Quote(id) << "\nmsgstr " << Quote(name) << "\n";
  std::ofstream out(output, std::ios::binary);
  out << po.str();
  if (!out.good()) {
    std::fprintf(stderr, "velmora_picture_names: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
