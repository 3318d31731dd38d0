#include "app/scenes/catalogue_content.h"

#include <map>
#include <string>
#include <vector>

#include "app/scenes/library_ui.h"
#include "app/scenes/sample_picture.h"
#include "library/catalogue_asset.h"
#include "platform/core/log.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// Channels in eighths, so that the game's reduction to 1/8 steps keeps them.
constexpr Color Eighths(int r, int g, int b) { return {r / 8.0f, g / 8.0f, b / 8.0f, 1.0f}; }

using Palette = std::map<char, Color>;

// Pixel art written as rows of letters, top row first; '.' is white, which
// is never painted, and 'K' the black outline.
RasterPtr Draw(const std::vector<std::string>& rows, const Palette& palette) {
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  RasterPtr picture = Raster::Create(width, height, PixelFormat::RGBA32);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const char key = x < static_cast<int>(rows[row].size()) ? rows[row][x] : '.';
      Color color = Color::White();
      if (key == 'K') {
        color = Color::Black();
      } else if (auto it = palette.find(key); it != palette.end()) {
        color = it->second;
      }
      picture->SetPixel(x, height - 1 - row, color);
    }
  }
  picture->Apply();
  return picture;
}

const Color kRed = Eighths(7, 1, 1);
const Color kDarkRed = Eighths(5, 0, 1);
const Color kHighlight = Eighths(8, 6, 6);
const Color kLeaf = Eighths(2, 6, 2);
const Color kStem = Eighths(4, 2, 1);
const Color kGrass = Eighths(3, 6, 2);
const Color kYellow = Eighths(8, 7, 2);
const Color kOrange = Eighths(8, 4, 1);
const Color kPink = Eighths(8, 4, 6);
const Color kSea = Eighths(3, 5, 8);
const Color kCream = Eighths(8, 7, 5);

RasterPtr Heart() {
  return Draw({"................", "................", "...KKK....KKK...", "..KRRRK..KRRRK..",
               ".KRRWRRKKRRRRRK.", ".KRWRRRRRRRRRRK.", ".KRRRRRRRRRRRRK.", ".KRRRRRRRRRRRDK.",
               "..KRRRRRRRRRDK..", "...KRRRRRRRDK...", "....KRRRRRDK....", ".....KRRRDK.....",
               "......KRDK......", ".......KK.......", "................", "................"},
              {{'R', kRed}, {'D', kDarkRed}, {'W', kHighlight}});
}

RasterPtr Mushroom() {
  return Draw({"................", ".....KKKKKK.....", "...KKRRRRRRKK...", "..KRRWWRRRRRRK..",
               ".KRRWWWRRRWWRRK.", ".KRRRRRRRRWWRRK.", "KRRWWRRRRRRRRRRK", "KRRWWRRRRRWWRRRK",
               "KRRRRRRRRRWWRRRK", ".KKKKKKKKKKKKKK.", ".....KCCCCK.....", ".....KCCCCK.....",
               ".....KCCCCK.....", "....KCCCCCCK....", "....KKKKKKKK....", "GGGGGGGGGGGGGGGG"},
              {{'R', kRed}, {'W', Color::White()}, {'C', kCream}, {'G', kGrass}});
}

RasterPtr Apple() {
  return Draw({"................", ".......SS.......", "........S.LL....", "......KKSLLLK...",
               "...KKKRRKKLK....", "..KRRRRRRRRRK...", ".KRRWRRRRRRRRK..", ".KRWWRRRRRRRRK..",
               ".KRWRRRRRRRRRK..", ".KRRRRRRRRRRRK..", ".KRRRRRRRRRRDK..", "..KRRRRRRRRDK...",
               "..KRRRRRRRRDK...", "...KRRKKKRRK....", "....KK...KK.....", "................"},
              {{'R', kRed}, {'D', kDarkRed}, {'W', kHighlight}, {'S', kStem}, {'L', kLeaf}});
}

RasterPtr Flower() {
  return Draw({"................", ".....PP..PP.....", "....PPPPPPPP....", "...PPPPYYPPPP...",
               "....PPYYYYPP....", "...PPPYYYYPPP...", "...PPPPYYPPPP...", "....PPPPPPPP....",
               ".....PP..PP.....", ".......GG.......", "...LL..GG.......", "...LLL.GG..LL...",
               "....LLLGGLLLL...", ".......GGLL.....", ".......GG.......", "SSSSSSSSSSSSSSSS"},
              {{'P', kPink}, {'Y', kYellow}, {'G', kGrass}, {'L', kLeaf}, {'S', kStem}});
}

RasterPtr Star() {
  return Draw({"................", ".......KK.......", "......KYYK......", "......KYYK......",
               ".....KYYYYK.....", "KKKKKKYYYYKKKKKK", "KYYYYYYYYYYYYYYK", ".KYYYYYYYYYYYYK.",
               "..KYYYOOOOYYYK..", "...KYYYYYYYYK...", "...KYYYYYYYYK...", "..KYYYYKKYYYYK..",
               "..KYYYK..KYYYK..", ".KYYK......KYYK.", ".KKK........KKK.", "................"},
              {{'Y', kYellow}, {'O', kOrange}});
}

RasterPtr Fish() {
  return Draw({"................", "................", "......KKKKK.....", "....KKOOOOOKK...",
               "K..KOOOOOOOOOK..", "KK.KOOYOOOOKWOK.", "KOKOOOYOOOOKKOK.", "KOOOOOYOOOOOOOOK",
               "KOOOOOYOOOOOOOOK", "KOKOOOYOOOOOOOK.", "KK.KOOYOOOOOOK..", "K..KOOOOOOOOK...",
               "....KKOOOOKK....", "......KKKK......", "................", "SSSSSSSSSSSSSSSS"},
              {{'O', kOrange}, {'Y', kYellow}, {'W', Color::White()}, {'S', kSea}});
}

RasterPtr Cat() {
  return Draw({"................", "..K..........K..", "..KK........KK..", "..KOK......KOK..",
               "..KOOKKKKKKOOK..", "..KOOOOOOOOOOK..", ".KOOOOOOOOOOOOK.", ".KOOKKOOOOKKOOK.",
               ".KOOKGOOOOKGOOK.", ".KOOOOOOOOOOOOK.", ".KOCCOOPPOOCCOK.", ".KOCCCOKKOCCCOK.",
               "..KOCCCCCCCCOK..", "...KKOOOOOOKK...", ".....KKKKKK.....", "................"},
              {{'O', kOrange}, {'G', kLeaf}, {'P', kPink}, {'C', kCream}});
}

RasterPtr Cherries() {
  return Draw({"................", "..........GG....", ".........GLLG...", "........G.LL....",
               ".......G...G....", "......G.....G...", ".....G......G...", "....G........G..",
               "..KKKK....KKKKG.", ".KRRRRK..KRRRRK.", "KRWRRRRKKRWRRRRK", "KRWRRRRKKRWRRRRK",
               "KRRRRRRKKRRRRRRK", "KRRRRRDKKRRRRRDK", ".KRRRDK..KRRRDK.", "..KKKK....KKKK.."},
              {{'R', kRed}, {'D', kDarkRed}, {'W', kHighlight}, {'G', kStem}, {'L', kLeaf}});
}

RasterPtr Duck() {
  return Draw({"................", ".....KKKK.......", "....KYYYYK......", "...KYYYYYYK.....",
               "...KYYKYYYKK....", "...KYYYYYYOOK...", "...KYYYYYYKKK...", "....KYYYYK......",
               "..K..KYYYK......", ".KYK.KYYYYKKKK..", ".KYYKYYYYYYYYYK.", ".KYYYYYYYYYCYYK.",
               "..KYYYYYYCCYYK..", "...KYYYYYYYYK...", "....KKKKKKKK....", "SSSSSSSSSSSSSSSS"},
              {{'Y', kYellow}, {'O', kOrange}, {'C', kCream}, {'S', kSea}});
}

ImageDataPtr Picture(std::string id, RasterPtr texture, bool locked) {
  auto record = std::make_shared<ImageData>();
  record->ID = std::move(id);
  record->texture = std::move(texture);
  record->texture->SetFilterMode(FilterMode::Point);
  record->locked = locked;
  return record;
}

}  // namespace

std::unique_ptr<ImageDataHolder> MakeCatalogue() {
  auto holder = std::make_unique<ImageDataHolder>();
  holder->uiImageTemplate = LibraryUi::CatalogueTileTemplate();
  holder->imageDatas = {
      Picture(kSamplePictureId, MakeSamplePicture(), false),
      Picture("heart", Heart(), false),
      Picture("mushroom", Mushroom(), false),
      Picture("apple", Apple(), false),
      Picture("flower", Flower(), false),
      Picture("star", Star(), false),
      Picture("fish", Fish(), true),
      Picture("cat", Cat(), true),
      Picture("cherries", Cherries(), true),
      Picture("duck", Duck(), false),
  };
  holder->categories = {
      {"Popular", {kSamplePictureId, "heart", "mushroom", "apple", "flower", "star"}},
      {ImageDataHolder::kNewCategory, {"star", "fish", "cat", "cherries", "duck"}},
      {"Animals", {"cat", "fish", "duck"}},
      {"Food", {"apple", "cherries", "mushroom"}},
  };
  holder->Shuffle();
  return holder;
}

void LoadCatalogue(GameObject& storageObject, PersistentData& storage) {
  auto* asset = storageObject.AddComponent<CatalogueAsset>();
  asset->holder = MakeCatalogue();
  storage.imageDataHolder = asset->holder.get();
}

}  // namespace velmora
