/*
 * Matches the page's file chooser answers to the callbacks that wait for them. Ask stores a
 * callback under a new number, Answer moves it to a queue with the path, and Poll runs the queue.
 * The picker and the camera share this one state, so whichever polls first delivers the answers of
 * both.
 */
#include "platform/web/web_photo_chooser.h"

#include <emscripten.h>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/web/web_page.h"

namespace velmora {
namespace WebPhotoChooser {
namespace {

struct Requests {
  int next = 1;
  std::map<int, Callback> waiting;
  std::vector<std::pair<Callback, std::string>> answered;
  std::string lastPick;  // removed when the next answer arrives
};

Requests& State() {
  static Requests requests;
  return requests;
}

}  // namespace

void Ask(Callback callback, const std::string& capture) {
  Requests& state = State();
  const int request = state.next++;
  // Stored before the page is called, so that even an immediate answer finds it.
  state.waiting[request] = std::move(callback);
  WebPage::ChoosePhoto(request, capture);
}

void Poll() {
  Requests& state = State();
  // The queue is moved out first, so a callback may cause new answers without disturbing this
  // loop; they wait for the next Poll.
  auto answered = std::move(state.answered);
  state.answered.clear();
  for (auto& [callback, path] : answered)
    if (callback) callback(path);
}

void Answer(int request, std::string path) {
  Requests& state = State();
  auto it = state.waiting.find(request);
  // An unknown or already answered number is dropped, so each callback is queued at most once.
  if (it == state.waiting.end()) return;
  // Only the newest picked photo stays in memory.
  if (!path.empty()) {
    std::error_code ignored;
    if (!state.lastPick.empty()) std::filesystem::remove(state.lastPick, ignored);
    state.lastPick = path;
  }
  state.answered.emplace_back(std::move(it->second), std::move(path));
  state.waiting.erase(it);
}

}  // namespace WebPhotoChooser

bool WebGalleryPicker::GetImageFromGallery(MediaPickCallback callback, const std::string&, const std::string&) {
  WebPhotoChooser::Ask(std::move(callback), "");
  return true;
}

bool WebCamera::TakePicture(CameraCallback callback, int, bool, PreferredCamera camera) {
  WebPhotoChooser::Ask(std::move(callback), camera == PreferredCamera::Front ? "user" : "environment");
  return true;
}

}  // namespace velmora

// Called by the page with the chosen file's path, empty on a cancel.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_web_photo_chosen(int request, const char* path) {
  velmora::WebPhotoChooser::Answer(request, path ? path : "");
}
