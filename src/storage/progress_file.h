#pragma once

#include <cstddef>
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

// The most bytes a progress file may hold, for the writer and the reader
// alike: a 256 x 256 record in four-byte pixels (picture, preview and flags;
// the largest picture an import can decode, twice the side of the import
// editor's largest grid) takes about 600 kB.
inline constexpr std::size_t kMaxProgressFileBytes = std::size_t{1} << 20;

// A record of the picture, its flags and its coloured RGBA32 preview.
TexutreSaveData MakeProgressRecord(const Raster& picture, const CompletedData& flags, const Raster& preview);

// Writes the record to a temporary file (in the storage's Temp folder),
// syncs it and renames it over path, so an interrupted save leaves the
// earlier file whole. Throws SerializationError (after logging it) when the
// record cannot be encoded or its encoding is larger than
// kMaxProgressFileBytes (a file the reader would refuse; the earlier file
// stays as it was), FileWriteError when the file cannot be written.
void WriteProgressFile(const std::filesystem::path& path, const TexutreSaveData& record);

// Reads and decodes one file. Throws FileNotFoundError, FileReadError for a
// file that exists but cannot be read, UnusableFileError for a folder, FIFO,
// device or oversized file, SerializationError (after logging it) or
// RecordTypeError for a damaged one.
TexutreSaveData ReadProgressRecord(const std::filesystem::path& path);

// Builds the two rasters of a record. Throws RasterLoadError when the size
// or pixel format is invalid or a byte array is too short for it.
ImportedTextureData MakeImportedTextureData(std::string path, const TexutreSaveData& record);

// Both steps: what the readers return for one file.
ImportedTextureData ReadProgressFile(const std::filesystem::path& path);

// Files of a folder that can hold progress records: every regular file,
// whatever its name, except what earlier builds kept beside them (temporary
// files of an unfinished save, damaged files moved aside, replay files) and
// what the start of the game moves out. Stale temporary files of earlier runs
// are removed on the way.
std::vector<std::filesystem::path> ListProgressFiles(const std::filesystem::path& folder);

}  // namespace velmora
