/*
 * Implements the inspect command, which reads one progress file and prints a one-line JSON
 * summary. The file goes through the game's own decoding and raster checks before anything is
 * printed, so output appears only for a file that passes them. Errors go to the error stream as
 * one message.
 */
#include "storage/progress_summary_command.h"

#include <nlohmann/json.hpp>

#include "platform/core/printable.h"
#include "storage/progress_file.h"
#include "storage/storage_errors.h"

namespace velmora {

// Returns 0 for a readable file, 1 when reading or checking fails and 2 for a wrong argument
// count.
int RunInspectCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: velmora inspect FILE\n";
    return 2;
  }
  const std::string& path = args[0];
  try {
    const TexutreSaveData record = ReadProgressRecord(path);
    // Called for its exceptions; the summary uses only the record.
    MakeImportedTextureData(path, record);  // the same checks the game makes
    int64_t filled = 0;
    for (const auto& column : record.completedData)
      for (const bool flag : column) filled += flag ? 1 : 0;
    // The ordered type keeps the keys in the order they are added below.
    nlohmann::ordered_json line;
    line["width"] = record.width;
    line["height"] = record.height;
    line["textureFormat"] = record.textureFormat;
    line["dataBytes"] = record.data.size();
    line["previewBytes"] = record.previewData.size();
    line["columns"] = record.completedData.size();
    // Rows come from the first column alone; the test avoids calling front() on an empty list.
    line["rows"] = record.completedData.empty() ? 0 : record.completedData.front().size();
    line["filled"] = filled;
    out << line.dump() << "\n";
    return 0;
  } catch (const FileNotFoundError&) {
    err << "velmora inspect: no such file: " << Printable(path) << "\n";
  } catch (const UnusableFileError& e) {
    err << "velmora inspect: " << Printable(path) << " is not a progress file: " << Printable(e.what()) << "\n";
  } catch (const RecordTypeError& e) {
    err << "velmora inspect: " << Printable(path) << " is not a progress file: " << Printable(e.what()) << "\n";
  } catch (const SerializationError& e) {
    err << "velmora inspect: " << Printable(path) << " is damaged or not a progress file: " << Printable(e.what()) << "\n";
  } catch (const RasterLoadError& e) {
    err << "velmora inspect: " << Printable(path) << " is damaged: " << Printable(e.what()) << "\n";
  } catch (const std::exception& e) {
    err << "velmora inspect: cannot read " << Printable(path) << ": " << Printable(e.what()) << "\n";
  }
  return 1;
}

}  // namespace velmora
