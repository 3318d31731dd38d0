/*
 * Fetches the browser's languages as one comma-joined string through a fixed buffer and splits it
 * into tags, keeping their order.
 */
#include "platform/web/web_languages.h"

#include <emscripten.h>

namespace velmora::WebLanguages {
namespace {

// The tags joined by commas into the buffer, cut to its size.
EM_JS(void, NavigatorLanguages, (char* buffer, int size), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  stringToUTF8(list.join(','), buffer, size);
});

}  // namespace

std::vector<std::string> Preferred() {
  char joined[512] = {};
  NavigatorLanguages(joined, static_cast<int>(sizeof joined));
  std::vector<std::string> tags;
  std::string tag;
  // The closing zero counts as a separator too, so the last tag is stored before the loop ends;
  // empty tags are dropped, and an empty string gives an empty list.
  for (const char* c = joined;; ++c) {
    if (*c == ',' || *c == '\0') {
      if (!tag.empty()) tags.push_back(tag);
      tag.clear();
      if (*c == '\0') break;
    } else {
      tag += *c;
    }
  }
  return tags;
}

}  // namespace velmora::WebLanguages
