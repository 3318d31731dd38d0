#include "library/daily_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "library/image_data_holder.h"
#include "library/seasons.h"

namespace velmora::DailyPicture {
namespace {

constexpr std::array<std::string_view, 5> kNotSubjects{"Popular", "New", "Flags", "Symbols", kHolidaysCategory};

// FNV-1a: the same on every platform and build, unlike std::hash.
uint64_t StableHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool PaintsWell(const ImageData& picture) {
  return !picture.locked && picture.cells >= kMinCells && picture.cells <= kMaxCells &&
         picture.colours >= kMinColours && picture.colours <= kMaxColours;
}

}  // namespace

std::vector<std::string> BuildPool(const ImageDataHolder& catalogue) {
  std::map<std::string, std::vector<std::string>> bySubject;  // ordered by category name
  std::set<std::string> taken;
  std::unordered_map<std::string, const ImageData*> records;
  for (const ImageDataPtr& record : catalogue.imageDatas)
    if (record) records.emplace(record->ID, record.get());  // the first of an ID, as GetImageData finds
  // By name, so a picture listed in two subjects goes to the same one
  // whatever order the catalogue lists its categories in.
  std::vector<const ImageDataCategory*> subjects;
  for (const ImageDataCategory& category : catalogue.categories)
    if (std::find(kNotSubjects.begin(), kNotSubjects.end(), category.Name) == kNotSubjects.end())
      subjects.push_back(&category);
  std::stable_sort(subjects.begin(), subjects.end(),
                   [](const ImageDataCategory* a, const ImageDataCategory* b) { return a->Name < b->Name; });
  for (const ImageDataCategory* subject : subjects) {
    const ImageDataCategory& category = *subject;
    for (const std::string& id : category.imageIDs) {
      const auto record = records.find(id);
      if (record == records.end() || !PaintsWell(*record->second) || !taken.insert(id).second) continue;
      bySubject[category.Name].push_back(id);
    }
  }
  for (auto& [name, ids] : bySubject)
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
      const uint64_t ha = StableHash(a), hb = StableHash(b);
      return ha != hb ? ha < hb : a < b;
    });
  // Each subject spread evenly over the whole cycle: its i-th of k pictures
  // sits at (2i + 1) / 2k of the way, ties taken in category-name order.
  struct Slot {
    int64_t numerator, denominator;
    const std::string* id;
  };
  std::vector<Slot> slots;
  for (const auto& [name, ids] : bySubject)
    for (std::size_t i = 0; i < ids.size(); ++i)
      slots.push_back({static_cast<int64_t>(2 * i + 1), static_cast<int64_t>(2 * ids.size()), &ids[i]});
  std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
    return a.numerator * b.denominator < b.numerator * a.denominator;
  });
  std::vector<std::string> pool;
  pool.reserve(slots.size());
  for (const Slot& slot : slots) pool.push_back(*slot.id);
  return pool;
}

std::string For(const std::vector<std::string>& pool, LocalDate date) {
  if (pool.empty()) return {};
  const int64_t n = static_cast<int64_t>(pool.size());
  const int64_t day = date.DayNumber() - kEpoch.DayNumber();
  return pool[static_cast<std::size_t>(((day % n) + n) % n)];
}

}  // namespace velmora::DailyPicture
