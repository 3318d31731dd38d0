/*
 * Carries calls from C++ to the velmoraWeb object on the page's Module, which does the actual
 * work. Strings cross as zero-terminated UTF-8 and files as a pointer and a size into the
 * program's memory.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace velmora::WebPage {
namespace {

// slice copies the bytes out of the program's memory, so the caller may free them once the call
// returns.
EM_JS(void, PageDownload, (const uint8_t* bytes, int size, const char* name, const char* mime), {
  Module['velmoraWeb'].download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name), UTF8ToString(mime));
});

EM_JS(void, PageShareBegin, (), { Module['velmoraWeb'].pendingShare = []; });

EM_JS(void, PageShareAdd, (const uint8_t* bytes, int size, const char* name, const char* mime), {
  Module['velmoraWeb'].pendingShare.push(
      {bytes : HEAPU8.slice(bytes, bytes + size), name : UTF8ToString(name), mime : UTF8ToString(mime)});
});

// Takes the list and empties it before sharing, so no file is left over for the next share.
EM_JS(int, PageShareEnd, (const char* title), {
  var files = Module['velmoraWeb'].pendingShare;
  Module['velmoraWeb'].pendingShare = [];
  return Module['velmoraWeb'].share(files, UTF8ToString(title)) === 'shared' ? 1 : 0;
});

EM_JS(void, PageChoosePhoto, (int request, const char* capture), {
  Module['velmoraWeb'].choosePhoto(request, UTF8ToString(capture));
});

EM_JS(void, PageRequestFullscreen, (), { Module['velmoraWeb'].requestFullscreen(); });

EM_JS(void, PageFrameDone, (const char* scene, double milliseconds), {
  Module['velmoraWeb'].frameDone(UTF8ToString(scene), milliseconds);
});

}  // namespace

void Download(std::span<const uint8_t> bytes, const std::string& name, const std::string& mime) {
  PageDownload(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), mime.c_str());
}

// Files cross one at a time into a list kept on the page, so the order is begin, add, end. True
// only if the page answers 'shared'.
bool Share(const std::vector<SharedFile>& files, const std::string& title) {
  PageShareBegin();
  for (const SharedFile& f : files)
    PageShareAdd(f.bytes.data(), static_cast<int>(f.bytes.size()), f.name.c_str(), f.mime.c_str());
  return PageShareEnd(title.c_str()) != 0;
}

void ChoosePhoto(int request, const std::string& capture) { PageChoosePhoto(request, capture.c_str()); }

void RequestFullscreen() { PageRequestFullscreen(); }

void ReportFrame(const std::string& scene, double milliseconds) { PageFrameDone(scene.c_str(), milliseconds); }

}  // namespace velmora::WebPage
