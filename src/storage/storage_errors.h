#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// Errors that storage raises to its callers.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file to read does not exist.
class FileNotFoundError : public StorageError {
 public:
  using StorageError::StorageError;
};

// The file exists but could not be read (permission, I/O error, busy). This
// says nothing about its content, so such a file is never replaced.
class FileReadError : public StorageError {
 public:
  using StorageError::StorageError;
};

// Something that no progress file can be: a folder, a FIFO, a device, or a
// file larger than any record. Read as damage.
class UnusableFileError : public StorageError {
 public:
  using StorageError::StorageError;
};

// A progress stream could not be encoded or decoded.
class SerializationError : public StorageError {
 public:
  using StorageError::StorageError;
};

// The stream decoded, but its root object is not a progress record.
class RecordTypeError : public StorageError {
 public:
  using StorageError::StorageError;
};

// A record's pixel bytes do not fill a raster of its stored size and format.
class RasterLoadError : public StorageError {
 public:
  using StorageError::StorageError;
};

// A folder or file could not be created or written.
class FileWriteError : public StorageError {
 public:
  using StorageError::StorageError;
};

// A replay file that is not one, is of an unknown version or is damaged.
class ReplayFileError : public StorageError {
 public:
  using StorageError::StorageError;
};

}  // namespace velmora
