/*
 * Holds one table of section callbacks for the whole program and runs them only when Collect
 * builds its JSON object, so the values are current at that call.
 */
#include "platform/ui/screen_report.h"

#include <map>
#include <utility>

namespace velmora::ScreenReport {
namespace {
struct Entry {
  int id = 0;
  Section section;
};
std::map<std::string, Entry>& Sections() {
  static std::map<std::string, Entry> sections;
  return sections;
}
int g_nextId = 1;
}  // namespace

int Add(std::string key, Section section) {
  const int id = g_nextId++;
  // Overwriting discards the earlier id, so a late Remove by the previous owner matches nothing.
  Sections()[std::move(key)] = {id, std::move(section)};
  return id;
}

void Remove(int id) {
  auto& sections = Sections();
  for (auto it = sections.begin(); it != sections.end(); ++it) {
    if (it->second.id == id) {
      sections.erase(it);
      return;
    }
  }
}

nlohmann::json Collect() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, entry] : Sections()) out[key] = entry.section();
  return out;
}

}  // namespace velmora::ScreenReport
