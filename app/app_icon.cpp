#include "app/app_icon.h"

#include <charconv>
#include <ostream>

#include "platform/core/color.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/usage_text.h"
#include "platform/ui/theme.h"
#include "platform/ui/vector_painter.h"

namespace velmora {

RasterPtr MakeAppIcon(int size) {
  RasterPtr icon = Raster::Create(size, size, PixelFormat::RGBA32);
  VectorPainter paint(*icon);
  const float s = static_cast<float>(size);
  paint.FillRoundedRect({s * 0.04f, s * 0.04f}, {s * 0.96f, s * 0.96f}, s * 0.2f, Theme::kAccent);
  // Cells from the top-left, row by row; the grey one waits to be painted.
  const Color cells[9] = {
      {0.98f, 0.80f, 0.33f, 1.0f}, {0.96f, 0.55f, 0.42f, 1.0f}, {0.98f, 0.80f, 0.33f, 1.0f},
      {0.40f, 0.78f, 0.55f, 1.0f}, {0.96f, 0.55f, 0.42f, 1.0f}, {0.40f, 0.78f, 0.55f, 1.0f},
      {0.40f, 0.78f, 0.55f, 1.0f}, {0.40f, 0.78f, 0.55f, 1.0f}, {0.86f, 0.87f, 0.90f, 1.0f},
  };
  // The grid is centred: for size 100 it is 62 wide, from 19 to 81, with cells about 20.7 apart
  // and each inset by about 2.1 on every side.
  const float grid = s * 0.62f, cell = grid / 3.0f, gap = cell * 0.1f, origin = (s - grid) * 0.5f;
  for (int i = 0; i < 9; ++i) {
    const float x = origin + static_cast<float>(i % 3) * cell;
    // y grows upwards here, so the row is flipped: cell 0 lands in row 2 at the top and cell 8 in
    // row 0 at the bottom.
    const float y = origin + static_cast<float>(2 - i / 3) * cell;
    paint.FillRoundedRect({x + gap, y + gap}, {x + cell - gap, y + cell - gap}, cell * 0.18f, cells[i]);
  }
  // A "1" on the grey cell: a stem and a flag, drawn as strokes.
  const float cx = origin + cell * 2.5f, cy = origin + cell * 0.5f, h = cell * 0.28f, w = s * 0.018f;
  paint.StrokeLine({cx + h * 0.1f, cy - h}, {cx + h * 0.1f, cy + h}, w, Theme::kTextMuted);
  paint.StrokeLine({cx + h * 0.1f, cy + h}, {cx - h * 0.35f, cy + h * 0.55f}, w, Theme::kTextMuted);
  icon->Apply();
  return icon;
}

int RunIconCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  int size = 256;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string& n = args[++i];
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), size);
      if (ec != std::errc() || end != n.data() + n.size() || size < 16 || size > 1024) {
        err << "velmora icon: --size needs a whole number from 16 to 1024\n";
        return 2;
      }
    } else if (file.empty() && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      err << UsageText({kIconUsage});
      return 2;
    }
  }
  if (file.empty()) {
    err << UsageText({kIconUsage}) << "  OUT.png: " << Files::kOutputPathRule << ".\n";
    return 2;
  }
  if (const std::string refused = Files::CheckOutputPath(file); !refused.empty()) {
    err << "velmora icon: " << refused << "\n";
    return 2;
  }
  const std::vector<uint8_t> png = ImageCodec::EncodePng(*MakeAppIcon(size));
  if (const std::string error = Files::WriteOutputFile(file, png); !error.empty()) {
    err << "velmora icon: " << error << "\n";
    return 2;
  }
  out << file << "\n";
  return 0;
}

}  // namespace velmora
