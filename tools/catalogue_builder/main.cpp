// Builds the picture catalogue from the colour emoji font and Unicode's
// emoji list: velmora_catalogue_builder FONT EMOJI_TEST OUT_FOLDER
#include <cstdio>
#include <exception>
#include <string_view>

#include "platform/core/usage_text.h"
#include "platform/sdl/sdl_codecs.h"
#include "tools/catalogue_builder/catalogue_builder.h"

namespace {
constexpr std::string_view kBuilderUsage = "velmora_catalogue_builder FONT EMOJI_TEST OUT_FOLDER";
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs(velmora::UsageText({kBuilderUsage}).c_str(), stderr);
    return 2;
  }
  velmora::InstallSdlCodecs();  // PNG encoding
  try {
    const velmora::tools::BuildSummary summary = velmora::tools::BuildCatalogue(argv[1], argv[2], argv[3]);
    std::printf("%s\n", summary.Line().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_catalogue_builder: %s\n", e.what());
    return 1;
  }
}
