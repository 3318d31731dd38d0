#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/raster.h"

namespace velmora {

// The program's icon, drawn by its own vector code: a rounded accent tile
// holding a 3 x 3 grid of painted cells, one still grey with its number.
RasterPtr MakeAppIcon(int size);

// velmora icon OUT.png [--size N]: writes the icon as PNG (the build renders
// the installed icon with it). Returns 0, or 2 for bad arguments or a file
// that cannot be written.
int RunIconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora
