/*
 * Works out how many threads can run at once from the affinity mask, the processor count and the
 * control groups' CPU quota. CgroupQuota takes the lines of proc/self/cgroup, has AlongThePath
 * visit the group's folder and its parents, and keeps the smallest quota through Smaller. An empty
 * optional stands for "no limit" all the way, so an unreadable file or malformed text does not
 * lower the count. Nothing is cached: Count() without arguments reads the files anew.
 */
#include "platform/core/usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace velmora::UsableCpus {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The trimmed text must be used up to its end: "100000\n" gives 100000, while "12x", an empty text
// or an overflowing number gives none. A minus sign is accepted, so "-1" passes here and is turned
// down by Ratio.
std::optional<long long> WholeNumber(std::string_view text) {
  text = Trim(text);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Refusing zero and negative figures covers v1's quota of -1 and keeps the division from meeting a
// zero period.
std::optional<double> Ratio(std::optional<long long> quota, std::optional<long long> period) {
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

// A small text file's content; none when it cannot be read.
std::optional<std::string> ReadSmall(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer puts the stream in a failed state, yet its bytes are there;
  // gcount() tells how many. Longer files are cut at 4096 bytes.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// A missing value gives way to the other one, so the result is empty only when both are.
std::optional<double> Smaller(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The quota of `group` (a path like "/a/b") and of every group above it,
// each read by `quotaIn` from its folder under `mount`. A folder that is not
// there is skipped: inside a container the group's own folder is mounted as
// the top.
template <typename QuotaIn>
std::optional<double> AlongThePath(const std::filesystem::path& mount, std::string_view group, QuotaIn quotaIn) {
  std::optional<double> smallest;
  // The leading slash has to go: joining an absolute path to `mount` would replace `mount`
  // altogether.
  std::filesystem::path relative = std::filesystem::path(std::string(Trim(group))).relative_path();
  for (;;) {
    std::error_code error;
    const std::filesystem::path folder = mount / relative;
    if (std::filesystem::is_directory(folder, error)) smallest = Smaller(smallest, quotaIn(folder));
    // Tested after the read, so the top folder is visited too: "/a/b" looks in a/b, then a, then
    // `mount` itself.
    if (relative.empty()) break;
    relative = relative.parent_path();
  }
  return smallest;
}

// Compares whole names between commas, so "cpuset" or "cpuacct" alone does not match, while
// "cpuacct,cpu" does on its second turn.
bool NamesCpuController(std::string_view controllers) {
  while (!controllers.empty()) {
    const auto comma = controllers.find(',');
    if (controllers.substr(0, comma) == "cpu") return true;
    if (comma == std::string_view::npos) break;
    controllers.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::optional<double> FromCpuMax(std::string_view text) {
  text = Trim(text);
  const auto blank = text.find(' ');
  const std::string_view quota = text.substr(0, blank);
  if (quota == "max") return std::nullopt;
  // A line with no period gets 100000, the kernel's default, so "50000" alone is 0.5 CPUs.
  const std::optional<long long> period =
      blank == std::string_view::npos ? std::optional<long long>(100000) : WholeNumber(text.substr(blank + 1));
  return Ratio(WholeNumber(quota), period);
}

std::optional<double> FromCfsQuota(std::string_view quota, std::string_view period) {
  return Ratio(WholeNumber(quota), WholeNumber(period));
}

std::optional<double> CgroupQuota(const std::filesystem::path& root) {
  const std::optional<std::string> groups = ReadSmall(root / "proc/self/cgroup");
  if (!groups) return std::nullopt;
  const std::filesystem::path top = root / "sys/fs/cgroup";
  std::optional<double> smallest;
  std::istringstream lines(*groups);
  std::string line;
  // Lines are "ID:CONTROLLERS:PATH"; v2's unified group has ID 0 and no controllers.
  while (std::getline(lines, line)) {
    const auto first = line.find(':');
    // Only the first two colons split the line; a later one stays part of the group's path.
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
    const std::string_view group = std::string_view(line).substr(second + 1);
    if (line.compare(0, first, "0") == 0 && controllers.empty()) {
      smallest = Smaller(smallest, AlongThePath(top, group, [](const std::filesystem::path& folder) {
                           const std::optional<std::string> text = ReadSmall(folder / "cpu.max");
                           return text ? FromCpuMax(*text) : std::nullopt;
                         }));
    } else if (NamesCpuController(controllers)) {
      // The v1 controller may be mounted under any of these names; AlongThePath skips those that
      // do not exist.
      for (const char* mount : {"cpu", "cpu,cpuacct", "cpuacct,cpu"})
        smallest = Smaller(smallest, AlongThePath(top / mount, group, [](const std::filesystem::path& folder) {
                             const std::optional<std::string> quota = ReadSmall(folder / "cpu.cfs_quota_us");
                             const std::optional<std::string> period = ReadSmall(folder / "cpu.cfs_period_us");
                             return quota && period ? FromCfsQuota(*quota, *period) : std::nullopt;
                           }));
    }
  }
  return smallest;
}

int AffinityCount() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return 0;
}

int Count(int affinity, int processors, std::optional<double> quota) {
  int count = affinity > 0 ? affinity : processors;
  // Rounded up so that part of a CPU still counts: 8 CPUs with a quota of 1.5 give 2, and 0.5
  // gives 1.
  if (quota && *quota > 0.0) count = std::min(count, static_cast<int>(std::ceil(*quota)));
  // Both the affinity and the processor count can be 0 for unknown.
  return std::max(count, 1);
}

int Count() {
  return Count(AffinityCount(), static_cast<int>(std::thread::hardware_concurrency()), CgroupQuota("/"));
}

}  // namespace velmora::UsableCpus
