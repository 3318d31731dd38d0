/*
 * Runs a test body in a forked process, so that limits, lost privileges or a crash do not touch
 * the test runner. The child applies its limits, runs the body and reports through its exit
 * status, which the parent collects and returns as a ChildEnd.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address space the process holds now, in bytes.
std::size_t AddressSpaceInUse() {
  // The first field of statm is the total program size, counted in pages.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

bool SetLimit(int resource, std::size_t bytes) {
  // Soft and hard limit are set together, so an unprivileged child cannot raise the limit again.
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  return ::setrlimit(resource, &limit) == 0;
}

// Status 3 tells a failed set-up from the 0 and 1 used after the body. _exit skips the stdio
// flush, hence the explicit one.
[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::fflush(nullptr);
  ::_exit(3);
}

}  // namespace

bool AddressSpaceLimitsApply() { return !kAddressSanitizer; }

ChildEnd RunInChild(const std::function<void()>& body, const ChildLimits& limits) {
  // Output still buffered here would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return {};
  }
  if (pid == 0) {
    if (limits.unprivileged) {
      constexpr gid_t kNobodyGroup = 65534;
      constexpr uid_t kNobody = 65534;
      // The user id goes last, because a process that has given up root may no longer change its
      // groups.
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) != 0 ||
          ::setresuid(kNobody, kNobody, kNobody) != 0)
        Fail("dropping privileges");
    }
    if (limits.fileSize && !SetLimit(RLIMIT_FSIZE, *limits.fileSize)) Fail("setrlimit RLIMIT_FSIZE");
    if (limits.extraAddressSpace && AddressSpaceLimitsApply() &&
        !SetLimit(RLIMIT_AS, AddressSpaceInUse() + *limits.extraAddressSpace))
      Fail("setrlimit RLIMIT_AS");
    if (limits.alarmSeconds > 0) ::alarm(limits.alarmSeconds);
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  // A signal may interrupt the wait without the child having ended, so the call is repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

}  // namespace velmora::testing
