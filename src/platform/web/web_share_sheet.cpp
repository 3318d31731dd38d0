/*
 * Reads every file of the request into memory before handing the set to the page, so one
 * unreadable file stops the whole share with nothing offered.
 */
#include "platform/web/web_share_sheet.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/web/web_page.h"

namespace velmora {

bool WebShareSheet::Open(const ShareRequest& request) {
  std::vector<WebPage::SharedFile> files;
  for (const ShareRequest::File& file : request.files()) {
    auto bytes = Files::ReadAllBytes(file.path);
    if (!bytes) {
      Log::Warning("Cannot share " + file.path + ": the file cannot be read");
      return false;
    }
    std::string name = file.name.empty() ? std::filesystem::path(file.path).filename().string() : file.name;
    files.push_back({std::move(*bytes), std::move(name), file.mimeType});
  }
  if (files.empty()) return false;
  // A download also counts as success: the request is told of it and the result stays true.
  if (!WebPage::Share(files, request.title())) request.TellDownloaded();
  return true;
}

}  // namespace velmora
