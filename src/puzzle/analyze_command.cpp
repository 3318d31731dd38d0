/*
 * Runs in three stages that each end the command on failure: the arguments are parsed, the picture
 * is decoded within the pixel limit, then it is analysed and written as JSON. Messages go to the
 * error stream, so the output stream carries only the JSON line or the requested help. Bad
 * arguments are reported before the file is touched.
 */
#include "puzzle/analyze_command.h"

#include <charconv>
#include <new>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/number_text.h"
#include "platform/core/printable.h"
#include "platform/core/usage_text.h"
#include "puzzle/analysis_json.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/puzzle_settings.h"

namespace velmora {
namespace {

void PrintUsage(std::ostream& to) {
  to << UsageText({kAnalyzeUsage}) << "  Prints the palette and number codes of a PNG or JPEG picture as JSON.\n"
        "  F: colour steps per channel, a number above 0 (default "
     << PuzzleSettings::kColorReduceFactor << ").\n"
        "  Reads pictures of up to "
     << kMaxAnalyzePixels / 1'000'000 << " megapixels with up to " << kMaxAnalyzeColors << " colours.\n";
}

std::optional<float> ParseFactor(std::string_view text) {
  float value = 0.0f;
  // Written as a negated comparison so that zero and negative numbers fail together with text that
  // does not parse: "0" and "-2" both give nullopt.
  if (!ParseFiniteFloat(text, value) || !(value > 0.0f)) return std::nullopt;
  return value;
}

}  // namespace

int RunAnalyzeCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> image;
  float factor = PuzzleSettings::kColorReduceFactor;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Arguments are handled from left to right, so help wins over a missing picture but not over a
    // bad argument that stands before it.
    if (arg == "--help" || arg == "-h") {
      PrintUsage(out);
      return 0;
    }
    if (arg == "--reduce") {
      if (i + 1 >= args.size()) {
        err << "velmora analyze: --reduce needs a value\n";
        PrintUsage(err);
        return 2;
      }
      // The increment consumes the value, so the loop does not see it as an argument of its own:
      // in "--reduce -3" the -3 is refused here as a factor, not as an unknown option. When the
      // option is repeated, the last value counts.
      const std::optional<float> parsed = ParseFactor(args[++i]);
      if (!parsed) {
        err << "velmora analyze: --reduce needs a number above 0, not '" << args[i] << "'\n";
        return 2;
      }
      factor = *parsed;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      err << "velmora analyze: unknown option '" << arg << "'\n";
      PrintUsage(err);
      return 2;
    } else if (image) {
      err << "velmora analyze: only one picture at a time ('" << *image << "' and '" << arg
          << "')\n";
      return 2;
    } else {
      // A lone "-" and an empty argument also get here and are taken as a path.
      image = arg;
    }
  }
  if (!image) {
    err << "velmora analyze: no picture given\n";
    PrintUsage(err);
    return 2;
  }

  if (!Files::Exists(*image)) {
    err << "velmora analyze: cannot open '" << *image << "': no such file\n";
    return 1;
  }
  std::string error;
  const RasterPtr picture = ImageCodec::DecodeFile(*image, 0, &error, kMaxAnalyzePixels);
  if (!picture) {
    err << "velmora analyze: " << Printable(error) << "\n";
    return 1;
  }
  try {
    // The analysis is complete before the first byte is written, so a picture with too many
    // colours leaves the output empty.
    const PictureAnalysis analysis = AnalyzePicture(*picture, factor, nullptr, kMaxAnalyzeColors);
    WriteAnalysisJson(out, analysis, picture->width(), picture->height());
    out << "\n";
  } catch (const TooManyColorsError&) {
    err << "velmora analyze: the " << picture->width() << " x " << picture->height() << " picture has more than "
        << kMaxAnalyzeColors << " colours at --reduce " << factor << ", more than analyze lists; a smaller --reduce "
        << "gives fewer colours\n";
    return 1;
  } catch (const std::bad_alloc&) {
    err << "velmora analyze: there is not enough memory to analyse a " << picture->width() << " x "
        << picture->height() << " picture\n";
    return 1;
  }
  // A failed write to the output, such as on a full disk, shows in the stream state and gives
  // status 1.
  return out ? 0 : 1;
}

}  // namespace velmora
