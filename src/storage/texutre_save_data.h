#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

// Painted flags per pixel, indexed [x][y]: W columns of H flags.
using CompletedData = std::vector<std::vector<bool>>;

// The progress record of one picture: the picture's raw pixels in its pixel
// format, the painted flags and a coloured RGBA preview. "Texutre" is spelt
// so on purpose: stored progress files carry this type name.
struct TexutreSaveData {
  int32_t width = 0;
  int32_t height = 0;
  int32_t textureFormat = 0;  // pixel-format code: 3 RGB24, 4 RGBA32, 5 ARGB32
  std::vector<uint8_t> data;
  CompletedData completedData;
  std::vector<uint8_t> previewData;
};

// Names written into every progress stream.
namespace ProgressStream {
inline constexpr const char* kRecordClass = "PersistentData+TexutreSaveData";
inline constexpr const char* kRecordLibrary = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kFormatEnum = "Velmora.Platform.PixelFormat";
inline constexpr const char* kFormatLibrary =
    "Velmora.Platform, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}  // namespace ProgressStream

// The record as one binary serialization stream. Throws SerializationError
// when the flags are not width columns of height entries.
std::vector<uint8_t> EncodeTexutreSaveData(const TexutreSaveData& record);

// Reads a stream written by EncodeTexutreSaveData or by any other writer of
// the same record shape. Throws SerializationError when the bytes are not a
// valid stream or the record's members have the wrong shape, and
// RecordTypeError when the root object is of another type.
TexutreSaveData DecodeTexutreSaveData(std::span<const uint8_t> bytes);

}  // namespace velmora
