#pragma once

#include <functional>

namespace velmora::BandWorkers {

// Threads that draw a frame's bands, the calling one included: by default
// the CPUs the process may run on (its affinity mask, and fewer when a
// control group's CPU quota grants fewer), at most 4, or the count in the
// environment variable VELMORA_RENDER_THREADS (1 … 16); 1 in a build
// without threads. The default is worked out once, when first asked.
int Threads();
// Sets the number of drawing threads (1 … 16; 0: the default). Not while a
// frame is being drawn.
void SetThreads(int threads);

// Calls draw(band, slot) once for every band in [0, bands) and returns when
// all are done. The bands are shared out over the threads as they become
// free; `slot` (0 … Threads() - 1) names the thread, so that each thread
// can keep scratch state of its own. The calling thread draws too. When
// another caller is using the workers, the calling thread draws every band
// itself (slot 0).
void Run(int bands, const std::function<void(int band, int slot)>& draw);

}  // namespace velmora::BandWorkers
