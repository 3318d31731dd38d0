// Builds the picture catalogue from the colour emoji font, Unicode's emoji
// list and the reviewed clip art:
// velmora_catalogue_builder FONT EMOJI_TEST CLIPART_LIST CLIPART_FOLDER OUT_FOLDER [EMOJI_SVG_FOLDER [STAMP_LIST STAMP_FOLDER]]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/core/usage_text.h"
#include "platform/sdl/sdl_codecs.h"
#include "tools/catalogue_builder/catalogue_builder.h"
#include "tools/catalogue_builder/contact_sheet.h"

namespace {
constexpr std::string_view kBuilderUsage =
    "velmora_catalogue_builder FONT EMOJI_TEST CLIPART_LIST CLIPART_FOLDER OUT_FOLDER [EMOJI_SVG_FOLDER [STAMP_LIST STAMP_FOLDER]]";
constexpr std::string_view kSheetUsage = "velmora_catalogue_builder --sheet CATALOGUE_FOLDER ID_PREFIX FIRST COUNT OUT.png";
}  // namespace

// Exits with 0 when the work is done, 1 when it fails, and 2 with both usages on stderr when the
// number of arguments fits neither mode.
int main(int argc, char** argv) {
  velmora::InstallSdlCodecs();  // PNG encoding and decoding
  // Tested before the builder's own counts, because a build with an SVG folder also has argc 7 and
  // would take "--sheet" for its font.
  if (argc == 7 && std::string_view(argv[1]) == "--sheet") {
    // The sheet reports failure by the text it returns, empty for success, while the build below
    // reports it by an exception.
    const std::string error =
        velmora::tools::WriteContactSheet(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    if (error.empty()) return 0;
    std::fprintf(stderr, "velmora_catalogue_builder: %s\n", error.c_str());
    return 1;
  }
  // The stamp list and stamp folder come as a pair, so argc 8 is refused.
  if (argc != 6 && argc != 7 && argc != 9) {
    std::fputs(velmora::UsageText({kBuilderUsage, kSheetUsage}).c_str(), stderr);
    return 2;
  }
  try {
    // Filled by position: argv[5], the output folder, goes to BuildCatalogue separately, and
    // optional inputs not given become empty strings.
    const velmora::tools::BuildInputs inputs{argv[1], argv[2], argv[3], argv[4], argc >= 7 ? argv[6] : "",
                                             argc == 9 ? argv[7] : "", argc == 9 ? argv[8] : ""};
    const velmora::tools::BuildSummary summary = velmora::tools::BuildCatalogue(inputs, argv[5]);
    std::printf("%s\n", summary.Line().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_catalogue_builder: %s\n", e.what());
    return 1;
  }
}
