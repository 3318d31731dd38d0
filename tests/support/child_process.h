#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace velmora::testing {

// What a forked child is limited to.
struct ChildLimits {
  // Runs as the user and group "nobody", so that file permissions hold even
  // when the tests run as root.
  bool unprivileged = false;
  // The most address space the child may add to what it inherits (setrlimit);
  // none under AddressSanitizer, whose own bookkeeping would not fit.
  std::optional<std::size_t> extraAddressSpace;
  // The largest file the child may write (ulimit -f).
  std::optional<std::size_t> fileSize;
  // A child still running after this many seconds is ended by SIGALRM: a
  // read that blocks fails the test instead of hanging it.
  unsigned alarmSeconds = 0;

  static ChildLimits Unprivileged() {
    ChildLimits limits;
    limits.unprivileged = true;
    return limits;
  }
  static ChildLimits Alarm(unsigned seconds) {
    ChildLimits limits;
    limits.alarmSeconds = seconds;
    return limits;
  }
  static ChildLimits FileSize(std::size_t bytes) {
    ChildLimits limits;
    limits.fileSize = bytes;
    return limits;
  }
  static ChildLimits AddressSpace(std::size_t bytes) {
    ChildLimits limits;
    limits.extraAddressSpace = bytes;
    return limits;
  }
};

struct ChildEnd {
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;      // its exit status, or the signal that ended it
};

// Runs body in a forked child under the limits. GoogleTest failures inside
// the child are printed there and make it exit with status 1; status 0 means
// the body ran to its end without a failure.
ChildEnd RunInChild(const std::function<void()>& body, const ChildLimits& limits = {});

// True when this build can hold a child to an address-space limit.
bool AddressSpaceLimitsApply();

}  // namespace velmora::testing
