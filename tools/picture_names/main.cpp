// Build-time program: the names of the catalogue's emoji pictures in one
// language, from CLDR's annotations, as a translation file whose ids are
// the picture IDs (msgfmt compiles it into the language's picture names).
//   velmora_picture_names CLDR_COMMON_DIR CLDR_LOCALE OUT.po
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: velmora_picture_names CLDR_COMMON_DIR CLDR_LOCALE OUT.po\n", stderr);
    return 2;
  }
  const std::string common = argv[1], locale = argv[2], output = argv[3];
  std::map<std::string, std::string> names;
  // Sequences (flags, families) come from the derived file; single emoji win.
  for (const char* folder : {"/annotationsDerived/", "/annotations/"}) {
    const std::string xml = ReadText(common + folder + locale + ".xml");
    if (xml.empty()) {
      std::fprintf(stderr, "velmora_picture_names: cannot read %s%s%s.xml\n", common.c_str(), folder, locale.c_str());
      return 1;
    }
    for (auto& [id, name] : velmora::tools::ReadSpokenNames(xml)) names[id] = std::move(name);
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
