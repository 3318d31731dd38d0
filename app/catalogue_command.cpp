#include "app/catalogue_command.h"

#include <nlohmann/json.hpp>

#include "app/scenes/catalogue_content.h"
#include "catalogue/catalogue_pack.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/core/usage_text.h"

namespace velmora {
namespace {

void PrintUsage(std::ostream& to) {
  to << UsageText({kCatalogueUsage})
     << "  Prints the picture catalogue as JSON; with --export, writes picture ID as a PNG.\n"
        "  OUT.png: "
     << Files::kOutputPathRule << ".\n";
}

nlohmann::json Listing(const ImageDataHolder& catalogue) {
  nlohmann::json categories = nlohmann::json::array();
  for (const ImageDataCategory& category : catalogue.categories)
    categories.push_back({{"name", category.Name}, {"ids", category.imageIDs}});
  nlohmann::json pictures = nlohmann::json::array();
  for (const ImageDataPtr& p : catalogue.imageDatas)
    pictures.push_back({{"id", p->ID},
                        {"size", p->cells},
                        {"colours", p->colours},
                        {"locked", p->locked},
                        {"name", p->name},
                        {"difficulty", p->difficulty},
                        {"source", p->source}});
  return {{"categories", categories}, {"pictures", pictures}};
}

}  // namespace

int RunCatalogueCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                        const std::filesystem::path& folder) {
  const bool exporting = !args.empty() && args[0] == "--export";
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    PrintUsage(out);
    return 0;
  }
  if ((exporting && args.size() != 3) || (!exporting && !args.empty())) {
    err << "velmora catalogue: " << (exporting ? "--export needs a picture ID and a PNG file" : "unknown argument '" + args[0] + "'")
        << "\n";
    PrintUsage(err);
    return 2;
  }
  if (exporting) {
    if (const std::string refused = Files::CheckOutputPath(args[2]); !refused.empty()) {
      err << "velmora catalogue: --export: " << refused << "\n";
      PrintUsage(err);
      return 2;
    }
  }
  std::shared_ptr<const CataloguePack> pack;
  try {
    pack = CataloguePack::Open(folder);
  } catch (const CatalogueError& e) {
    err << "velmora catalogue: " << e.what() << "\n";
    return 1;
  }
  std::unique_ptr<ImageDataHolder> catalogue = MakeCatalogue(pack);
  if (!exporting) {
    out << Listing(*catalogue).dump() << "\n";
    return 0;
  }
  const ImageDataPtr picture = catalogue->GetImageData(args[1]);
  if (!picture) {
    err << "velmora catalogue: there is no picture \"" << args[1] << "\" in the catalogue\n";
    return 1;
  }
  RasterPtr texture;
  try {
    texture = picture->decodeTexture ? picture->decodeTexture() : picture->texture;
  } catch (const CatalogueError& e) {
    err << "velmora catalogue: " << e.what() << "\n";
    return 1;
  }
  const std::vector<uint8_t> png = texture ? ImageCodec::EncodePng(*texture) : std::vector<uint8_t>{};
  const std::string error = png.empty() ? "the picture could not be encoded" : Files::WriteOutputFile(args[2], png);
  if (!error.empty()) {
    err << "velmora catalogue: cannot write " << args[2] << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace velmora
