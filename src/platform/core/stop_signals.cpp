/*
 * Turns SIGTERM and SIGINT into a flag to poll, because a signal handler may safely do very
 * little.
 */
#include "platform/core/stop_signals.h"

#include <csignal>

namespace velmora::StopSignals {
namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void NoteStop(int) { requested = 1; }

}  // namespace

void Install() {
  // The static's initialiser runs once, so repeated calls install nothing again.
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return true;
  }();
  static_cast<void>(installed);
}

bool Requested() { return requested != 0; }

}  // namespace velmora::StopSignals
