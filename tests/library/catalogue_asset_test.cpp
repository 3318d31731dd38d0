// The catalogue asset: its index and picture pack written and read back,
// refused when damaged, and the `velmora catalogue` command over it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/catalogue_command.h"
#include "app/scenes/catalogue_content.h"
#include "catalogue/catalogue_pack.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "storage/persistent_data.h"
#include "support/temp_dir.h"

namespace velmora::testing {
namespace {

// Writes a small catalogue to a temporary folder and checks it from three sides: read back through
// CataloguePack, refused when one of its files is damaged, and listed or exported through the
// command. Pictures are checkerboards whose pixels alternate by x + y, so decoded images can be
// compared with the originals pixel by pixel. SetUp writes a valid asset before each case, and the
// damaging cases then alter the files in that folder before opening it again. Nothing carries over
// between cases, because each has its own fixture and folder.
RasterPtr Checker(int size, const Color& a, const Color& b) {
  RasterPtr r = Raster::Create(size, size);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) r->SetPixel(x, y, (x + y) % 2 ? a : b);
  r->Apply();
  return r;
}

// A small asset of three pictures in two categories.
class CatalogueAssetTest : public ::testing::Test {
 public:
  // The lists run in parallel: rasters[i] is the image of index.pictures[i], and its PNG takes the
  // same place in pngs. An empty string from the writer means success; any other text stops the
  // case before its body runs.
  void SetUp() override {
    // "emoji-1-24" sits in both categories, which is allowed because categories name pictures by
    // ID. Popular lists picture 2 before picture 1, the reverse of the picture list, so a reader
    // that reordered the IDs would be noticed.
    index.categories = {{"Popular", {"emoji-2-32", "emoji-1-24"}}, {"Fruit", {"emoji-1-24", "emoji-3-24"}}};
    index.pictures = {{"emoji-1-24", 24, 2, false, 0, 0, "One", "Easy", "emoji", 10},
                      {"emoji-2-32", 32, 3, true, 0, 0, "Two", "Hard", "clipart", 160},
                      {"emoji-3-24", 24, 2, false, 0, 0, "Three", "Medium", "emoji", 20}};
    // The second board alternates green with fully transparent pixels, so alpha has to survive the
    // PNG round trip too.
    rasters = {Checker(24, {1, 0, 0, 1}, {0, 0, 1, 1}), Checker(32, {0, 1, 0, 1}, {0, 0, 0, 0}),
               Checker(24, {1, 1, 0, 1}, {0.5f, 0, 0.5f, 1})};
    std::vector<std::vector<uint8_t>> pngs;
    for (const RasterPtr& r : rasters) pngs.push_back(ImageCodec::EncodePng(*r));
    ASSERT_EQ(WriteCatalogueAsset(dir.path(), index, pngs), "");
  }
  std::filesystem::path IndexFile() const { return dir.path() / CataloguePack::kIndexFile; }
  std::filesystem::path PackFile() const { return dir.path() / CataloguePack::kPackFile; }
  // Binary mode keeps pack bytes from being altered by newline translation, and truncation drops
  // the old contents even when the new text is shorter.
  void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // The result is dereferenced without a test, so the file must exist when this is called.
  std::string Read(const std::filesystem::path& file) { return *Files::ReadAllText(file); }

  TempDir dir;
  CatalogueIndex index;
  std::vector<RasterPtr> rasters;
};

TEST_F(CatalogueAssetTest, ReadsBackEveryPictureAndCategoryWithoutDecodingAny) {
  const std::shared_ptr<const CataloguePack> pack = CataloguePack::Open(dir.path());
  // Opening must not decode, so the counter still stands at zero here.
  EXPECT_EQ(pack->decodeCount(), 0);
  const CatalogueIndex& read = pack->index();
  ASSERT_EQ(read.categories.size(), 2u);
  EXPECT_EQ(read.categories[1].name, "Fruit");
  EXPECT_EQ(read.categories[1].ids, index.categories[1].ids);
  ASSERT_EQ(read.pictures.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.pictures[i].id, index.pictures[i].id);
    EXPECT_EQ(read.pictures[i].size, index.pictures[i].size);
    EXPECT_EQ(read.pictures[i].colours, index.pictures[i].colours);
    EXPECT_EQ(read.pictures[i].locked, index.pictures[i].locked);
    const RasterPtr decoded = pack->Decode(read.pictures[i]);
    EXPECT_EQ(decoded->filterMode(), FilterMode::Point);
    EXPECT_EQ(decoded->GetPixels(), rasters[i]->GetPixels()) << read.pictures[i].id;
  }
  // One decode for each turn of the loop; reading index entries adds nothing to the count.
  EXPECT_EQ(pack->decodeCount(), 3);
}

// One way to spoil a valid asset. The function receives the fixture from outside the class, which
// is why the fixture's paths and file helpers are public.
struct Damage {
  const char* what;
  std::function<void(CatalogueAssetTest&)> apply;
  const char* message;  // part of the error text
};

// The parameter is a position in Damages(), so each row runs as its own test on a freshly written
// asset.
class DamagedCatalogueTest : public CatalogueAssetTest, public ::testing::WithParamInterface<int> {};

std::vector<Damage> Damages() {
  // Changes the first match only. The text must be present: a failed find gives npos, and
  // std::string::replace then throws. The patterns therefore depend on the index being written
  // without spaces between its tokens.
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The repeated and capital ID rows include the text around the ID so that they hit the picture's
  // record and not the Fruit list. Both leave Fruit naming "emoji-3-24", which no record holds any
  // more, yet the expected messages are about the ID itself, so that fault has to be reported
  // ahead of the unknown picture.
  return {
      {"no index", [](CatalogueAssetTest& t) { Files::Delete(t.IndexFile()); }, "missing"},
      {"no pack", [](CatalogueAssetTest& t) { Files::Delete(t.PackFile()); }, "missing"},
      {"a cut pack", [](CatalogueAssetTest& t) { std::filesystem::resize_file(t.PackFile(), 100); }, "damaged"},
      {"an index that is not JSON", [](CatalogueAssetTest& t) { t.Write(t.IndexFile(), "{\"categories\": ["); },
       "damaged"},
      {"a repeated ID",
       [=](CatalogueAssetTest& t) { t.Write(t.IndexFile(), replace(t.Read(t.IndexFile()), "emoji-3-24\",\"len", "emoji-1-24\",\"len")); },
       "twice"},
      {"an ID with a capital",
       [=](CatalogueAssetTest& t) { t.Write(t.IndexFile(), replace(t.Read(t.IndexFile()), "\"id\":\"emoji-3-24\"", "\"id\":\"Emoji-3-24\"")); },
       "not made of"},
      {"a category naming an unknown picture",
       [=](CatalogueAssetTest& t) { t.Write(t.IndexFile(), replace(t.Read(t.IndexFile()), "\"emoji-2-32\",\"emoji-1-24\"", "\"emoji-9-32\"")); },
       "unknown picture"},
  };
}

TEST_P(DamagedCatalogueTest, IsRefusedWithAMessageThatSaysWhat) {
  // Damages() builds a new list on each call, so the row is copied out of the temporary.
  const Damage damage = Damages()[GetParam()];
  SCOPED_TRACE(damage.what);
  damage.apply(*this);
  try {
    CataloguePack::Open(dir.path());
    // Reached only if Open returned normally. An exception of another type passes the catch below
    // and fails the test as well.
    ADD_FAILURE() << "opened";
  } catch (const CatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find(damage.message), std::string::npos) << e.what();
  }
}
// The range excludes its end, so seven rows give parameters 0 to 6, and a row added to the table
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedCatalogueTest, ::testing::Range(0, static_cast<int>(Damages().size())));

TEST_F(CatalogueAssetTest, APictureWhosePngIsBrokenFailsAloneWhenDecoded) {
  std::string pack = Read(PackFile());
  // The undamaged asset is opened first to learn where the second PNG lies in the pack.
  const std::shared_ptr<const CataloguePack> good = CataloguePack::Open(dir.path());
  const CataloguePictureEntry second = good->index().pictures[1];
  // Overwrites exactly length bytes from offset. The pack keeps its size and the neighbouring PNGs
  // keep their places, so only this picture is hurt.
  for (uint64_t i = second.offset; i < second.offset + second.length; ++i) pack[i] = 'x';
  Write(PackFile(), pack);
  // Opening still succeeds: a broken PNG comes to light when that picture is decoded, not before.
  const std::shared_ptr<const CataloguePack> damaged = CataloguePack::Open(dir.path());
  EXPECT_NE(damaged->Decode(damaged->index().pictures[0]), nullptr);
  EXPECT_THROW(damaged->Decode(damaged->index().pictures[1]), CatalogueError);
  EXPECT_NE(damaged->Decode(damaged->index().pictures[2]), nullptr);
}

// Runs the command on string streams and returns its exit status. A null out or err means the
// caller does not want that text; otherwise the string is replaced, not appended to.
int Command(const std::vector<std::string>& args, const std::filesystem::path& folder, std::string* out = nullptr,
            std::string* err = nullptr) {
  std::ostringstream o, e;
  const int status = RunCatalogueCommand(args, o, e, folder);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return status;
}

TEST_F(CatalogueAssetTest, TheCommandPrintsTheCatalogueAsOneLineOfJsonInDisplayOrder) {
  std::string out;
  ASSERT_EQ(Command({}, dir.path(), &out), 0);
  // The first newline must also be the last character.
  ASSERT_EQ(out.find('\n'), out.size() - 1) << "one line";
  const nlohmann::json listing = nlohmann::json::parse(out);
  ASSERT_EQ(listing["categories"].size(), 2u);
  EXPECT_EQ(listing["categories"][0]["name"], "Popular");
  // "sample-cottage" is not in the asset SetUp wrote. The command puts it at the head of Popular
  // and of the picture list, so three stored pictures are listed as four.
  EXPECT_EQ(listing["categories"][0]["ids"], nlohmann::json({"sample-cottage", "emoji-2-32", "emoji-1-24"}));
  EXPECT_EQ(listing["categories"][1]["ids"], nlohmann::json({"emoji-1-24", "emoji-3-24"}));
  ASSERT_EQ(listing["pictures"].size(), 4u);
  EXPECT_EQ(listing["pictures"][0]["id"], "sample-cottage");
  EXPECT_EQ(listing["pictures"][0]["size"], 48);
  EXPECT_EQ(listing["pictures"][0]["name"], "Cottage");
  // With the sample at position 0, the asset's second picture moves to position 2. The whole
  // object is compared, so an extra or missing key fails too.
  EXPECT_EQ(listing["pictures"][2], nlohmann::json({{"id", "emoji-2-32"},
                                                    {"size", 32},
                                                    {"colours", 3},
                                                    {"locked", true},
                                                    {"name", "Two"},
                                                    {"difficulty", "Hard"},
                                                    {"source", "clipart"}}));
}

TEST_F(CatalogueAssetTest, TheCommandExportsOnePictureAsPng) {
  const std::filesystem::path out = dir.path() / "out.png";
  ASSERT_EQ(Command({"--export", "emoji-3-24", out.string()}, dir.path()), 0);
  const RasterPtr exported = ImageCodec::DecodeFile(out, 0, nullptr);
  ASSERT_NE(exported, nullptr);
  // Position 2 in rasters is the picture exported by ID above.
  EXPECT_EQ(exported->GetPixels(), rasters[2]->GetPixels());
}

TEST_F(CatalogueAssetTest, TheCommandFailsClearly) {
  std::string err;
  // Status 1 stands for a request that could not be met, such as an unknown ID or a missing index;
  // status 2 for wrong arguments, here an export without an output file and an unknown option.
  EXPECT_EQ(Command({"--export", "emoji-7-24", (dir.path() / "x.png").string()}, dir.path(), nullptr, &err), 1);
  EXPECT_NE(err.find("no picture \"emoji-7-24\""), std::string::npos) << err;
  EXPECT_EQ(Command({"--export", "emoji-1-24"}, dir.path(), nullptr, &err), 2);
  EXPECT_EQ(Command({"--list"}, dir.path(), nullptr, &err), 2);
  // Comes last because the calls above need the index in place.
  Files::Delete(IndexFile());
  EXPECT_EQ(Command({}, dir.path(), nullptr, &err), 1);
  EXPECT_NE(err.find("missing"), std::string::npos) << err;
}

}  // namespace
}  // namespace velmora::testing
