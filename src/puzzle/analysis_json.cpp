#include "puzzle/analysis_json.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::string AnalysisToJson(const PictureAnalysis& analysis, int width, int height) {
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
  Json out;
  out["width"] = width;
  out["height"] = height;
  out["palette"] = std::move(palette);
  out["codes"] = analysis.numberMatrix;
  return out.dump();
}

}  // namespace velmora
