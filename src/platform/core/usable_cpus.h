#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora::UsableCpus {

// The CPUs a cgroup v2 "cpu.max" line grants ("QUOTA PERIOD" in
// microseconds: "150000 100000" is 1.5): none for "max" (no limit) or a line
// that is not one.
std::optional<double> FromCpuMax(std::string_view text);
// The same for cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us: none for
// a quota of -1 (no limit) or texts that are not numbers.
std::optional<double> FromCfsQuota(std::string_view quota, std::string_view period);

// The CPU quota of this process's control groups, read from the files under
// `root` ("/" for this machine; a test passes a folder of fixture files):
// the groups named in proc/self/cgroup, looked up under sys/fs/cgroup (v2,
// and v1's "cpu" controller), and every group above them; the smallest
// quota met holds. None when no group limits the CPU.
std::optional<double> CgroupQuota(const std::filesystem::path& root);

// The CPUs this process may run on (its affinity mask); 0 when the system
// does not say.
int AffinityCount();

// How many threads can run at once: the CPUs of the affinity mask (else the
// machine's logical processors), fewer when a control group's quota grants
// fewer (1.5 CPUs: 2 threads); at least 1.
int Count();
// The same from the given figures (affinity 0: unknown, use `processors`).
int Count(int affinity, int processors, std::optional<double> quota);

}  // namespace velmora::UsableCpus
