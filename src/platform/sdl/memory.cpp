#include "platform/sdl/memory.h"

#include <cstddef>
#include <cstdio>

#if defined(__linux__)
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

#if defined(__GLIBC__)
namespace {
// Textures, atlas pages and sounds are far larger; small things stay in the heap.
constexpr int kOwnMappingBytes = 256 * 1024;
constexpr int kTrimBytes = 1024 * 1024;
}  // namespace
#endif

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

double resident_mb() {
#if defined(__linux__)
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = -1;
    const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
    std::fclose(f);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
#else
    return -1;
#endif
}

}  // namespace sdl
