#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/texutre_save_data.h"

namespace velmora::testing {

// How a hand-built progress stream is laid out: ids, names and record order
// are all choices a valid writer may make differently.
struct RecordLayout {
  int32_t rootId = 1;
  int32_t recordLibraryId = 2;
  int32_t formatLibraryId = 3;
  int32_t formatValueId = -4;
  int32_t dataId = 5;
  int32_t completedId = 6;
  int32_t previewId = 7;
  int32_t firstColumnId = 8;
  std::string className = "PersistentData+TexutreSaveData";
  std::string recordLibrary = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string formatLibrary = "Velmora.Platform, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string formatEnum = "Velmora.Platform.PixelFormat";
  std::vector<std::string> memberNames = {"width", "height", "textureFormat", "data", "completedData", "previewData"};
  // Referenced records in reverse order: columns, preview, flags, data.
  bool reverseOrder = false;
  // The enumeration's library written inside the root's member values, just
  // before the nested record that needs it (as .NET's own writer does).
  bool libraryBeforeUse = false;
};

std::vector<uint8_t> BuildRecordStream(const TexutreSaveData& record, const RecordLayout& layout = {});

// A record with every byte and flag derived from its size.
TexutreSaveData SampleRecord(int32_t width, int32_t height, int32_t format);

}  // namespace velmora::testing
