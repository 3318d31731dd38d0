#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/raster.h"
#include "storage/texutre_save_data.h"

namespace velmora {

// What reading one progress file yields. The caller owns both rasters.
struct ImportedTextureData {
  std::string path;
  RasterPtr tex;
  RasterPtr previewTex;
  CompletedData completedData;
};

// The log line for a progress stream that cannot be encoded or decoded.
inline constexpr const char* kSerializeFailurePrefix = "Failed to serialize. Reason: ";

// A record of the picture, its flags and its coloured RGBA32 preview.
TexutreSaveData MakeProgressRecord(const Raster& picture, const CompletedData& flags, const Raster& preview);

// Writes the record to a temporary file beside path, syncs it and renames it
// over path, so an interrupted save leaves the earlier file whole. Throws
// SerializationError (after logging it) when the record cannot be encoded,
// FileWriteError when the file cannot be written.
void WriteProgressFile(const std::filesystem::path& path, const TexutreSaveData& record);

// Reads and decodes one file. Throws FileNotFoundError, SerializationError
// (after logging it), RecordTypeError or StorageError for an unreadable file.
TexutreSaveData ReadProgressRecord(const std::filesystem::path& path);

// Builds the two rasters of a record. Throws RasterLoadError when the size
// or pixel format is invalid or a byte array is too short for it.
ImportedTextureData MakeImportedTextureData(std::string path, const TexutreSaveData& record);

// Both steps: what the readers return for one file.
ImportedTextureData ReadProgressFile(const std::filesystem::path& path);

// Files of a folder that can hold progress records: every regular file,
// whatever its name, except the temporary files of an unfinished save and
// the replay files kept beside progress files.
std::vector<std::filesystem::path> ListProgressFiles(const std::filesystem::path& folder);

}  // namespace velmora
