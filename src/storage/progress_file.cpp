/*
 * Converts between a picture in play and its progress file, with TexutreSaveData as the step
 * between them. Writing copies raster bytes into a record, encodes it and replaces the file
 * atomically. Reading loads and decodes the bytes, and MakeImportedTextureData then checks size,
 * format and array lengths before it builds rasters. Code that stops at ReadProgressRecord
 * therefore gets a record without those checks. ListProgressFiles picks the candidates by name
 * alone and opens none of them.
 */
#include "storage/progress_file.h"

#include <cstdint>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "storage/replay_file.h"
#include "storage/storage_errors.h"
#include "storage/storage_layout.h"

namespace velmora {
namespace {

// Each side is widened before multiplying, so 65536 x 65536 gives 4294967296 instead of
// overflowing 32 bits. Both sides must already be positive, since a negative one would turn into a
// huge unsigned number.
uint64_t PixelCount(const TexutreSaveData& record) {
  return static_cast<uint64_t>(record.width) * static_cast<uint64_t>(record.height);
}

RasterPtr LoadRaster(const TexutreSaveData& record, PixelFormat format, const std::vector<uint8_t>& bytes,
                     const char* member) {
  // The length is compared before the raster is created, so a damaged record with a large size and
  // little data fails without a large allocation. A 256 x 256 picture at four bytes a pixel needs
  // 262144 bytes; extra bytes are accepted and ignored.
  const uint64_t needed = PixelCount(record) * static_cast<uint64_t>(BytesPerPixel(format));
  if (bytes.size() < needed)
    throw RasterLoadError("the record's " + std::string(member) + " holds " + std::to_string(bytes.size()) +
                          " bytes; a " + std::to_string(record.width) + " x " + std::to_string(record.height) +
                          " picture in pixel format " + std::to_string(static_cast<int>(format)) + " needs " +
                          std::to_string(needed));
  auto raster = Raster::Create(record.width, record.height, format);
  raster->SetFilterMode(FilterMode::Point);
  raster->LoadRawBytes(std::span(bytes).first(static_cast<std::size_t>(needed)));
  raster->Apply();
  return raster;
}

bool IsNoProgressFile(const std::filesystem::path& file) {
  if (Files::IsMovedAside(file)) return true;
  // An unfinished save of this run, or any hidden temporary file.
  const std::string name = file.filename().string();
  // Both the leading dot and the ending are required: ".a.tmp" is left out of the list, while
  // "a.tmp" and a file named just ".tmp" stay in.
  return name.size() > 4 && name.front() == '.' && name.ends_with(".tmp");
}

}  // namespace

// Only the picture's format and size are stored. The preview is read back as RGBA32 at the
// picture's size, so it must have both; the ARGB32 raster from PersistentData::ConstructPreviewTex
// would come back with its channels mixed up.
TexutreSaveData MakeProgressRecord(const Raster& picture, const CompletedData& flags, const Raster& preview) {
  TexutreSaveData record;
  record.width = picture.width();
  record.height = picture.height();
  record.textureFormat = static_cast<int32_t>(picture.format());
  record.data.assign(picture.RawBytes().begin(), picture.RawBytes().end());
  record.completedData = flags;
  record.previewData.assign(preview.RawBytes().begin(), preview.RawBytes().end());
  return record;
}

// Encoding and the size check finish before the disk is touched. The size error is thrown inside
// the try block so that it is logged with the same prefix as an encoding failure.
void WriteProgressFile(const std::filesystem::path& path, const TexutreSaveData& record) {
  std::vector<uint8_t> bytes;
  try {
    bytes = EncodeTexutreSaveData(record);
    if (bytes.size() > kMaxProgressFileBytes)
      throw SerializationError("the progress of a " + std::to_string(record.width) + " x " +
                               std::to_string(record.height) + " picture takes " + std::to_string(bytes.size()) +
                               " bytes, more than the " + std::to_string(kMaxProgressFileBytes) +
                               " a progress file may have");
  } catch (const SerializationError& e) {
    Log::Error(std::string(kSerializeFailurePrefix) + e.what());
    throw;
  }
  if (path.empty()) throw FileWriteError("no path to save the progress to");
  if (const std::string error = Files::WriteAllBytesAtomic(path, bytes, StorageLayout::TemporaryFolderFor(path));
      !error.empty())
    throw FileWriteError(error);
}

TexutreSaveData ReadProgressRecord(const std::filesystem::path& path) {
  const Files::FileRead read = Files::ReadFile(path, kMaxProgressFileBytes);
  // Only a completed read gets past this switch, so the decoder never sees the bytes of a failed
  // one.
  switch (read.outcome) {
    case Files::ReadOutcome::Read: break;
    case Files::ReadOutcome::Missing: throw FileNotFoundError("Could not find file \"" + path.string() + "\"");
    case Files::ReadOutcome::NotRegular:
    case Files::ReadOutcome::TooLarge: throw UnusableFileError(read.error);
    case Files::ReadOutcome::Failed: throw FileReadError(read.error);
  }
  try {
    return DecodeTexutreSaveData(read.bytes);
  } catch (const SerializationError& e) {
    Log::Error(std::string(kSerializeFailurePrefix) + e.what());
    throw;
  }
}

ImportedTextureData MakeImportedTextureData(std::string path, const TexutreSaveData& record) {
  // Must come before LoadRaster, whose byte count relies on positive sides.
  if (record.width < 1 || record.height < 1)
    throw RasterLoadError("the record's picture size " + std::to_string(record.width) + " x " +
                          std::to_string(record.height) + " is not valid");
  // The stored number is checked while still an integer, so the cast below yields only formats
  // that BytesPerPixel and Raster::Create are meant to receive.
  if (!IsKnownPixelFormat(record.textureFormat))
    throw RasterLoadError("the record's pixel format " + std::to_string(record.textureFormat) +
                          " is not supported");
  ImportedTextureData out;
  out.path = std::move(path);
  out.tex = LoadRaster(record, static_cast<PixelFormat>(record.textureFormat), record.data, "data");
  out.previewTex = LoadRaster(record, PixelFormat::RGBA32, record.previewData, "previewData");
  out.completedData = record.completedData;
  return out;
}

ImportedTextureData ReadProgressFile(const std::filesystem::path& path) {
  return MakeImportedTextureData(path.string(), ReadProgressRecord(path));
}

std::vector<std::filesystem::path> ListProgressFiles(const std::filesystem::path& folder) {
  // Done before listing, so files removed here do not turn up in the result. The filter below
  // still has to drop temporary files that remain.
  Files::RemoveStaleTemporaryFiles(folder);
  std::vector<std::filesystem::path> files = Files::ListFiles(folder);
  std::erase_if(files, [](const std::filesystem::path& file) {
    return IsNoProgressFile(file) || ReplayFile::IsReplayFile(file);
  });
  return files;
}

}  // namespace velmora
