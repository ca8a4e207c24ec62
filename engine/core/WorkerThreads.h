#pragma once
// Whether this build may start threads of its own. A page without cross-origin isolation has no
// shared memory and so no threads: there the engine does a worker's job on the main loop instead
// (a resource decodes on the frame after it is asked for, the audio device opens at once).

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
