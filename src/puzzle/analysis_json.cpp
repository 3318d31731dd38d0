#include "puzzle/analysis_json.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

namespace velmora {

void WriteAnalysisJson(std::ostream& out, const PictureAnalysis& analysis, int width, int height) {
  // Keys in the order the format lists them.
  using Json = nlohmann::ordered_json;
  Json palette = Json::array();
  for (const ColorDataPtr& entry : analysis.colors) {
    // A float widens to the double of the same value, and the double is
    // printed in its shortest exact round-trip form.
    const Color& c = entry->color;
    palette.push_back({{"index", entry->index},
                       {"count", entry->count},
                       {"color", {double{c.r}, double{c.g}, double{c.b}, double{c.a}}}});
  }
  out << "{\"width\":" << width << ",\"height\":" << height << ",\"palette\":" << palette.dump() << ",\"codes\":[";
  std::string column;
  char digits[16];
  for (std::size_t x = 0; x < analysis.numberMatrix.size(); ++x) {
    column.assign(x == 0 ? "[" : ",[");
    const auto& codes = analysis.numberMatrix[x];
    for (std::size_t y = 0; y < codes.size(); ++y) {
      if (y > 0) column.push_back(',');
      const auto end = std::to_chars(digits, digits + sizeof digits, codes[y]).ptr;
      column.append(digits, end);
    }
    column.push_back(']');
    out << column;
  }
  out << "]}";
}

std::string AnalysisToJson(const PictureAnalysis& analysis, int width, int height) {
  std::ostringstream out;
  WriteAnalysisJson(out, analysis, width, height);
  return out.str();
}

}  // namespace velmora
