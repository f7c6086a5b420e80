#include "platform/sdl/memory.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

namespace {
// Textures, atlas pages and sounds are far larger; small things stay in the heap.
constexpr int kOwnMappingBytes = 256 * 1024;
constexpr int kTrimBytes = 1024 * 1024;
}  // namespace

void tune_memory() {
#if defined(__GLIBC__)
    // Fixed values: the library no longer raises them as big blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
#endif
}

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace sdl
