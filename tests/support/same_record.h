/*
 * Compares two saved progress records member by member with non-fatal expectations, so a single
 * failing run reports each compared member that differs instead of stopping at the first.
 */
#pragma once

#include <gtest/gtest.h>

#include "storage/texutre_save_data.h"

namespace velmora::testing {

// Every field of two progress records must agree.
inline void ExpectSameRecord(const TexutreSaveData& actual, const TexutreSaveData& expected) {
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
  EXPECT_EQ(actual.textureFormat, expected.textureFormat);
  EXPECT_EQ(actual.data, expected.data);
  EXPECT_EQ(actual.completedData, expected.completedData);
  EXPECT_EQ(actual.previewData, expected.previewData);
}

}  // namespace velmora::testing
