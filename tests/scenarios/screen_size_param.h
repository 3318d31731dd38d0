#pragma once

#include <gtest/gtest.h>

#include <string>

namespace velmora::testing {

// A screen a test runs at, named like "540x960" in the test's name.
struct ScreenSize {
  int width;
  int height;
};

inline std::string Name(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace velmora::testing
