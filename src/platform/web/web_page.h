#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Calls from the game into the page's side of the browser build
// (web_page.js).
namespace velmora::WebPage {

// Hands the bytes to the browser as a downloaded file.
void Download(std::span<const uint8_t> bytes, const std::string& name, const std::string& mime);

struct SharedFile {
  std::vector<uint8_t> bytes;
  std::string name;
  std::string mime;
};
// Offers the files to the browser's share sheet where it can share files,
// else downloads them. Returns true when the share sheet was opened.
bool Share(const std::vector<SharedFile>& files, const std::string& title);

// Opens the file chooser for one image; capture is "" for the gallery,
// "environment" or "user" for the camera. The page answers later through
// velmora_web_photo_chosen(request, path).
void ChoosePhoto(int request, const std::string& capture);

// Asks the browser to give the whole screen to the page (the Fullscreen
// API; it honours the request only shortly after a tap or a key).
void RequestFullscreen();

// Tells the page that a frame of the scene took this many milliseconds.
void ReportFrame(const std::string& scene, double milliseconds);

}  // namespace velmora::WebPage
