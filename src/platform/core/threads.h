#pragma once

// Whether this build can start threads. The browser build is made without
// them: every worker that would run beside the frame runs inline there, on
// the calling thread, in the same order (previews, thumbnails, the camera
// feed, the renderer's bands, the point resize).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VELMORA_HAS_THREADS 0
#else
#define VELMORA_HAS_THREADS 1
#endif

namespace velmora::Threads {

inline constexpr bool kAvailable = VELMORA_HAS_THREADS != 0;

// The logical processors the work may spread over: 1 without threads.
int LogicalProcessors();

}  // namespace velmora::Threads
