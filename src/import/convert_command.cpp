/*
 * Runs a photo conversion from the command line: text arguments come in, one PNG file and one line
 * of JSON go out. ParseArguments fills an Arguments value and refuses bad or missing options
 * before the photo is opened. The photo may be decoded smaller than its file, so a crop given in
 * full-photo pixels is checked against the full size first and then mapped onto the decoded rows.
 * Mistakes and failures are written to err and results to out, and the exit status tells bad
 * arguments (2) from failed reading or writing (1).
 */
#include "import/convert_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

#include "import/photo_conversion.h"
#include "import/photo_file.h"
#include "import/raster_pixels.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/usage_text.h"
#include "platform/core/number_text.h"

namespace velmora {
namespace {

constexpr int kMaxGrid = 256;
constexpr int kMaxColours = 256;

void PrintUsage(std::ostream& to) {
  to << UsageText({kConvertUsage}) << "  Turns a PNG or JPEG photo into a puzzle picture of N x N cells (1 .. "
     << kMaxGrid << ").\n"
        "  K: at most K colours (1 .. "
     << kMaxColours << ", default 16); F: the levels reduction, steps per channel above 0.\n"
        "  X,Y,SIZE: the square to use, in the photo's pixels from its top left (default: the centred\n"
        "  square, as the import editor starts). The photo is read as the editor reads it, so the same\n"
        "  photo, square and settings make the same picture in both.\n"
        "  OUT.png: "
     << Files::kOutputPathRule << ".\n"
        "  Prints {\"grid\", \"colours\", \"deltaE2000\", ...} as one line of JSON.\n";
}

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
  Number value{};
  if constexpr (std::is_floating_point_v<Number>) {
    if (!ParseFiniteFloat(text, value)) return std::nullopt;
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: for "16x" from_chars reads 16 and stops at the x, so ptr
    // differs from end and the value is refused. Empty text is refused through ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
  }
  return value;
}

std::optional<pixelart::CropRect> ParseCrop(std::string_view text) {
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    // The first two parts end at a comma and the third takes all that is left. Too few parts find
    // no comma; with "1,2,3,4" the third part is "3,4", which Parse refuses.
    const std::size_t comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> value = Parse<int>(text.substr(0, comma));
    if (!value) return std::nullopt;
    parts[i] = *value;
    // In the last round comma equals text.size(), and substr(size + 1) would throw, hence the
    // test.
    text = comma < text.size() ? text.substr(comma + 1) : std::string_view{};
  }
  // There is no upper limit here because the photo's size is not known yet; RunConvertCommand
  // checks that once the photo is decoded.
  if (parts[0] < 0 || parts[1] < 0 || parts[2] < 1) return std::nullopt;
  return pixelart::CropRect{parts[0], parts[1], parts[2], parts[2]};
}

// A crop in the full photo's pixels, from its top left, as a crop of the
// decoded (perhaps fitted) photo, whose rows keep the bottom row first.
pixelart::CropRect CropInDecodedPhoto(const pixelart::CropRect& fromTop, const PhotoSize& full, int width, int height) {
  const double scale = static_cast<double>(width) / full.width;
  const auto scaled = [scale](int v) { return static_cast<int>(std::floor(v * scale)); };
  // A small square may round to 0 pixels, so at least 1 is kept. The limit to the shorter side
  // also keeps the upper bounds of the two clamps below from going negative, which std::clamp does
  // not allow.
  const int size = std::clamp(static_cast<int>(std::lround(fromTop.width * scale)), 1, std::min(width, height));
  const int x = std::clamp(scaled(fromTop.x), 0, width - size);
  // Turns a distance from the top into one from the bottom. A 4000 x 3000 photo decoded to 2000 x
  // 1500 has scale 0.5, so the crop 100,200,1000 gets size 500, x 50 and y 1500 - 100 - 500 = 900.
  const int y = std::clamp(height - scaled(fromTop.y) - size, 0, height - size);
  return {x, y, size, size};
}

struct Arguments {
  std::string photo;
  std::string output;
  PhotoSettings settings;
  std::optional<pixelart::CropRect> cropFromTop;
};

// Parses args into `parsed`; on a mistake writes it to err and returns false.
bool ParseArguments(std::span<const std::string> args, Arguments& parsed, std::ostream& err, bool& help) {
  // These record what was really given, since a value in the settings alone cannot tell a default
  // from a choice.
  bool haveGrid = false;
  bool haveColours = false;
  bool haveLevels = false;
  const auto fail = [&err](const std::string& message) {
    err << "velmora convert: " << message << "\n";
    PrintUsage(err);
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Leaves before the checks for required options, so --help works alone. A mistake in an
      // earlier argument is still reported first.
      help = true;
      return true;
    }
    const bool takesValue = arg == "--grid" || arg == "--colours" || arg == "--levels" || arg == "--crop" || arg == "-o";
    // This check keeps every args[++i] below in range. After that step args[i] is the value, which
    // is what the messages quote.
    if (takesValue && i + 1 >= args.size()) return fail(arg + " needs a value");
    if (arg == "--grid") {
      const std::optional<int> grid = Parse<int>(args[++i]);
      if (!grid || *grid < 1 || *grid > kMaxGrid)
        return fail("--grid needs a whole number from 1 to " + std::to_string(kMaxGrid) + ", not '" + args[i] + "'");
      parsed.settings.grid = *grid;
      haveGrid = true;
    } else if (arg == "--colours") {
      const std::optional<int> colours = Parse<int>(args[++i]);
      if (!colours || *colours < 1 || *colours > kMaxColours)
        return fail("--colours needs a whole number from 1 to " + std::to_string(kMaxColours) + ", not '" + args[i] +
                    "'");
      parsed.settings.colours = *colours;
      haveColours = true;
    } else if (arg == "--levels") {
      const std::optional<float> levels = Parse<float>(args[++i]);
      if (!levels || !std::isfinite(*levels) || !(*levels > 0.0f))
        return fail("--levels needs a number above 0, not '" + args[i] + "'");
      parsed.settings.levels = *levels;
      haveLevels = true;
    } else if (arg == "--crop") {
      parsed.cropFromTop = ParseCrop(args[++i]);
      if (!parsed.cropFromTop) return fail("--crop needs X,Y,SIZE (whole numbers, SIZE above 0), not '" + args[i] + "'");
    } else if (arg == "-o") {
      parsed.output = args[++i];
      if (parsed.output.empty()) return fail("-o needs a file name");
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option '" + arg + "'");
    } else if (!parsed.photo.empty()) {
      return fail("only one photo at a time ('" + parsed.photo + "' and '" + arg + "')");
    } else {
      parsed.photo = arg;
    }
  }
  if (parsed.photo.empty()) return fail("no photo given");
  if (!haveGrid) return fail("--grid is needed");
  if (parsed.output.empty()) return fail("-o OUT.png is needed");
  // CheckOutputPath answers with the reason for a refusal, or empty text when the path will do.
  // Asking here saves decoding and converting a photo whose result could not be stored.
  if (const std::string refused = Files::CheckOutputPath(parsed.output); !refused.empty()) return fail("-o: " + refused);
  if (haveColours && haveLevels) return fail("--colours and --levels exclude each other");
  // A colour count of 0 stands for the levels reduction; the "mode" in the JSON line is chosen by
  // the same value.
  if (haveLevels) parsed.settings.colours = 0;
  return true;
}

}  // namespace

int RunConvertCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Arguments parsed;
  bool help = false;
  if (!ParseArguments(args, parsed, err, help)) return 2;
  if (help) {
    PrintUsage(out);
    return 0;
  }

  std::string error;
  PhotoSize full;
  // For a missing file the decoder is not called and error stays empty, which is how the message
  // below comes to say "no such file".
  const RasterPtr photo =
      Files::Exists(parsed.photo) ? DecodeImportPhoto(parsed.photo, &error, &full) : nullptr;
  if (!photo || photo->width() < 1 || photo->height() < 1) {
    err << "velmora convert: cannot read the photo '" << parsed.photo
        << "': " << (error.empty() ? "no such file" : error) << "\n";
    return 1;
  }
  // A square that does not fit is refused rather than mapped, because CropInDecodedPhoto would
  // clamp it and quietly convert a different part of the photo.
  if (const auto& crop = parsed.cropFromTop) {
    // In 64 bits: each part may be as large as an int.
    if (int64_t{crop->x} + crop->width > full.width || int64_t{crop->y} + crop->height > full.height) {
      err << "velmora convert: --crop " << crop->x << "," << crop->y << "," << crop->width
          << " does not fit the photo of " << full.width << " x " << full.height
          << " (X + SIZE may be at most its width, Y + SIZE at most its height)\n";
      return 2;
    }
    parsed.settings.crop = CropInDecodedPhoto(*crop, full, photo->width(), photo->height());
  } else {
    parsed.settings.crop = pixelart::CentredSquare(photo->width(), photo->height());
  }

  const pixelart::Conversion result = pixelart::Convert(ToPixelImage(*photo), PhotoConvertOptions(parsed.settings));
  const RasterPtr picture = ToRaster(result.picture.ToImage());
  const std::string written = Files::WriteOutputFile(parsed.output, ImageCodec::EncodePng(*picture));
  if (!written.empty()) {
    err << "velmora convert: cannot write '" << parsed.output << "': " << written << "\n";
    return 1;
  }
  // The colour error is rounded to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
  // nlohmann::json sorts its keys, so the order written here is not the order printed.
  const nlohmann::json line = {
      {"grid", parsed.settings.grid},
      {"mode", parsed.settings.colours > 0 ? "colours" : "levels"},
      {"colours", result.report.colours},
      {"deltaE2000", std::round(result.report.meanDeltaE * 1000.0) / 1000.0},
      {"output", parsed.output},
  };
  out << line.dump() << "\n";
  // A failed write to out gives status 1 even though the PNG is already stored by then.
  return out ? 0 : 1;
}

}  // namespace velmora
