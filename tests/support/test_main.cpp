#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/sdl/sdl_codecs.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No display or sound card on test machines: SDL uses its dummy drivers.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The game follows the system's language; tests read English texts unless
  // they choose a language themselves.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  // Tests check log lines through LogCapture; echoing them would bury failures.
  velmora::Log::SetEcho(velmora::Log::Echo::None);
  velmora::InstallSdlCodecs();
  return RUN_ALL_TESTS();
}
