#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests check log lines through LogCapture; echoing them would bury failures.
  velmora::Log::SetEcho(velmora::Log::Echo::None);
  return RUN_ALL_TESTS();
}
