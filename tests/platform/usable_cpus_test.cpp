// How many drawing threads the machine grants: the cgroup quota files
// (v2 cpu.max, v1 cfs quota and period) read from fixture folders laid out
// as a machine's /proc and /sys are, and the count made of affinity,
// processors and quota.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/usable_cpus.h"

namespace velmora {
namespace {

std::filesystem::path Fixture(const std::string& name) {
  const char* data = std::getenv("VELMORA_TEST_DATA");
  return std::filesystem::path(data ? data : "tests/data") / "cgroup" / name;
}

struct CpuMaxCase {
  const char* text;
  std::optional<double> cpus;
};

TEST(UsableCpusTest, CpuMaxLinesGiveTheirShareOfCpus) {
  const CpuMaxCase cases[] = {
      {"max 100000\n", std::nullopt}, {"150000 100000\n", 1.5}, {"50000 100000", 0.5}, {"400000 100000\n", 4.0},
      {"200000\n", 2.0},              {"", std::nullopt},       {"many 100000", std::nullopt},
      {"100000 0", std::nullopt},     {"-5 100000", std::nullopt}, {"100000 100000 junk", std::nullopt},
  };
  for (const CpuMaxCase& c : cases) EXPECT_EQ(UsableCpus::FromCpuMax(c.text), c.cpus) << '"' << c.text << '"';
}

TEST(UsableCpusTest, CfsQuotaOfMinusOneIsNoLimit) {
  EXPECT_EQ(UsableCpus::FromCfsQuota("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(UsableCpus::FromCfsQuota("250000\n", "100000\n"), 2.5);
  EXPECT_EQ(UsableCpus::FromCfsQuota("abc", "100000"), std::nullopt);
  EXPECT_EQ(UsableCpus::FromCfsQuota("100000", ""), std::nullopt);
}

struct FolderCase {
  const char* folder;
  std::optional<double> cpus;
};

TEST(UsableCpusTest, QuotaOfTheProcessGroupsAndTheGroupsAboveThem) {
  const FolderCase cases[] = {
      {"v2-limited", 1.5},           // the process's own group
      {"v2-parent", 2.0},            // a group above it limits more
      {"v2-container", 0.5},         // the group mounted as the top ("/")
      {"v2-unlimited", std::nullopt},
      {"v1-container", 3.0},         // the v1 group's path is not under the mount
      {"v1-unlimited", std::nullopt},
      {"no-such-machine", std::nullopt},
  };
  for (const FolderCase& c : cases) EXPECT_EQ(UsableCpus::CgroupQuota(Fixture(c.folder)), c.cpus) << c.folder;
}

TEST(UsableCpusTest, CountTakesTheAffinityAndRoundsTheQuotaUp) {
  EXPECT_EQ(UsableCpus::Count(2, 15, std::nullopt), 2);  // taskset -c 0,1 on 15 processors
  EXPECT_EQ(UsableCpus::Count(0, 15, std::nullopt), 15);  // no affinity known
  EXPECT_EQ(UsableCpus::Count(8, 15, 1.5), 2);
  EXPECT_EQ(UsableCpus::Count(2, 15, 4.0), 2);
  EXPECT_EQ(UsableCpus::Count(4, 15, 0.5), 1);
  EXPECT_EQ(UsableCpus::Count(0, 0, std::nullopt), 1);
}

TEST(UsableCpusTest, ThisProcessMayUseItsAffinity) {
  const int affinity = UsableCpus::AffinityCount();
  ASSERT_GT(affinity, 0);
  EXPECT_LE(UsableCpus::Count(), affinity);
  EXPECT_GE(UsableCpus::Count(), 1);
}

// A child process pinned to one CPU (as `taskset -c 0` would) counts one.
TEST(UsableCpusTest, AChildPinnedToOneCpuCountsOne) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  int first = 0;
  while (!CPU_ISSET(first, &mine)) ++first;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(2);
    _exit(UsableCpus::Count() == 1 && UsableCpus::AffinityCount() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace velmora
