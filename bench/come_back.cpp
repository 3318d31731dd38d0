// What the reasons to come back add to a start and to a finish: the picture
// of the day's pool and the seasonal collections, both made from the full
// catalogue when it loads, and a finished picture written into a milestone
// book that already knows 4000 works.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/catalogue_content.h"
#include "library/daily_picture.h"
#include "library/image_data_holder.h"
#include "library/seasons.h"
#include "platform/core/files.h"
#include "storage/milestones.h"

namespace velmora {
namespace {

const ImageDataHolder& FullCatalogue() {
  static const std::unique_ptr<ImageDataHolder> catalogue = MakeCatalogue(OpenCatalogueOrLog(CatalogueFolder()));
  return *catalogue;
}

void BM_DailyPoolFromTheFullCatalogue(benchmark::State& state) {
  const ImageDataHolder& catalogue = FullCatalogue();
  std::size_t size = 0;
  for (auto _ : state) size = DailyPicture::BuildPool(catalogue).size();
  state.counters["pool"] = static_cast<double>(size);
}
BENCHMARK(BM_DailyPoolFromTheFullCatalogue)->Unit(benchmark::kMillisecond);

void BM_SeasonalCollectionsFromTheFullCatalogue(benchmark::State& state) {
  ImageDataHolder catalogue;
  catalogue.imageDatas = FullCatalogue().imageDatas;
  for (auto _ : state) AddSeasonalCollections(catalogue);
  state.counters["pictures"] = static_cast<double>(catalogue.imageDatas.size());
}
BENCHMARK(BM_SeasonalCollectionsFromTheFullCatalogue)->Unit(benchmark::kMillisecond);

// A finished picture recorded and the file replaced (temp file, fsync,
// rename) in a book at its size bound of kept works.
void BM_FinishRecordedInAFullMilestoneBook(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-bench-milestones";
  std::filesystem::create_directories(folder);
  // The full book as an earlier run left it.
  std::string keys;
  for (std::size_t i = 0; i < MilestoneBook::kMaxKeys; ++i) keys += (i ? ",\"emoji-1f" : "\"emoji-1f") + std::to_string(i) + "\"";
  const std::string text = "{\"version\":1,\"finished\":[" + keys + "],\"finishedCount\":4000}";
  if (!Files::WriteAllTextAtomic(folder / "milestones.json", text).empty()) state.SkipWithError("cannot write the book");
  MilestoneBook book(folder / "milestones.json");
  if (book.Load() != MilestoneBook::LoadOutcome::Read) state.SkipWithError("the book does not read back");
  LocalDate day{2027, 1, 1};
  int n = 0;
  for (auto _ : state) {
    day = day.AddDays(1);
    book.RecordFinish("work-" + std::to_string(++n), day);
  }
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(folder / "milestones.json"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FinishRecordedInAFullMilestoneBook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
