// Feeds arbitrary bytes to the record-stream reader and the progress-record
// decoder. Any input must end in a decoded record or a clean error; a record
// that decodes must survive our own encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/log.h"
#include "storage/nrbf/reader.h"
#include "storage/progress_file.h"
#include "storage/storage_errors.h"
#include "storage/texutre_save_data.h"

namespace {

bool SameRecord(const velmora::TexutreSaveData& a, const velmora::TexutreSaveData& b) {
  return a.width == b.width && a.height == b.height && a.textureFormat == b.textureFormat && a.data == b.data &&
         a.completedData == b.completedData && a.previewData == b.previewData;
}

void WalkDocument(const velmora::nrbf::Document& doc) {
  // Touch every value the way a consumer would.
  std::size_t seen = 0;
  for (const auto& object : doc.objects()) {
    if (const auto* c = std::get_if<velmora::nrbf::ClassObject>(&object)) {
      for (const auto& v : c->values) seen += doc.Resolve(v) != nullptr;
    } else if (const auto* a = std::get_if<velmora::nrbf::ArrayObject>(&object)) {
      for (const auto& item : a->items) seen += doc.Resolve(item.second) != nullptr;
      seen += a->raw.size() + a->texts.size();
    }
  }
  if (seen == static_cast<std::size_t>(-1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::Log::SetEcho(velmora::Log::Echo::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  try {
    WalkDocument(velmora::nrbf::Reader::Read(bytes));
  } catch (const velmora::nrbf::FormatError&) {
  }
  try {
    const velmora::TexutreSaveData record = velmora::DecodeTexutreSaveData(bytes);
    const auto again = velmora::DecodeTexutreSaveData(velmora::EncodeTexutreSaveData(record));
    if (!SameRecord(record, again)) std::abort();
    try {
      (void)velmora::MakeImportedTextureData("fuzz", record);
    } catch (const velmora::RasterLoadError&) {
    }
  } catch (const velmora::SerializationError&) {
  } catch (const velmora::RecordTypeError&) {
  }
  return 0;
}
