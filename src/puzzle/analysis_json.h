#pragma once

#include <ostream>
#include <string>

#include "platform/core/raster.h"
#include "puzzle/picture_analysis.h"

namespace velmora {

// The analysis as compact JSON on one line:
// {"width":W,"height":H,"palette":[{"index":i,"count":n,"color":[r,g,b,a]},...],
//  "codes":[[codes of column 0, y = 0 first],...]}
// Every channel is written with enough digits to read back as the same
// single-precision value.
// The number codes are written as they go, never held as JSON, so the cost
// beyond the analysis is a few kilobytes of buffer whatever the size.
void WriteAnalysisJson(std::ostream& out, const PictureAnalysis& analysis, int width, int height);
std::string AnalysisToJson(const PictureAnalysis& analysis, int width, int height);

}  // namespace velmora
