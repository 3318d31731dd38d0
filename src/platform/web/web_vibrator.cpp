/*
 * Hands a non-empty pattern of ints to the page as a JavaScript array.
 */
#include "platform/web/web_vibrator.h"

#include <emscripten.h>

namespace velmora {
namespace {

EM_JS(void, PageVibrate, (const int* pattern, int count), {
  Module['velmoraWeb'].vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

}  // namespace

void WebVibrator::Vibrate(const std::vector<int>& pattern) {
  if (!pattern.empty()) PageVibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace velmora
