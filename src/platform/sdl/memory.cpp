#include "platform/sdl/memory.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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

namespace {

struct Block {
    void* p;
    size_t bytes;
};

// What a worker touched ahead, waiting to be taken.
struct Prefaulted {
    std::mutex lock;
    std::vector<Block> blocks;
    std::atomic<bool> any{false};         // looked at without the lock on every allocation
    SDL_malloc_func malloc_fn = nullptr;  // SDL's own, set once
    SDL_free_func free_fn = nullptr;
};

// Never destroyed: SDL may allocate and free while the process exits.
Prefaulted& prefaulted() {
    static Prefaulted* p = new Prefaulted;
    return *p;
}

// Slack for SDL's alignment of a surface's pixels, and the most a block may
// be larger than what it is taken for.
constexpr size_t kAlignSlack = 256;
constexpr size_t kTakenAtOrBelow = 64 * 1024;

void* SDLCALL take_or_allocate(size_t bytes) {
    Prefaulted& pf = prefaulted();
    if (bytes >= kTakenAtOrBelow && pf.any.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> hold(pf.lock);
        for (size_t i = 0; i < pf.blocks.size(); ++i) {
            const Block b = pf.blocks[i];
            if (b.bytes >= bytes && b.bytes - bytes <= kTakenAtOrBelow) {
                pf.blocks.erase(pf.blocks.begin() + ptrdiff_t(i));
                pf.any.store(!pf.blocks.empty(), std::memory_order_release);
                return b.p;
            }
        }
    }
    return pf.malloc_fn(bytes);
}

}  // namespace

void take_prefaulted_blocks() {
    Prefaulted& pf = prefaulted();
    if (pf.malloc_fn) return;
    SDL_malloc_func m = nullptr;
    SDL_calloc_func c = nullptr;
    SDL_realloc_func r = nullptr;
    SDL_free_func f = nullptr;
    SDL_GetMemoryFunctions(&m, &c, &r, &f);
    // Taken blocks come from the same malloc, so SDL's own free and realloc
    // stay as they are, for blocks made before this too.
    pf.malloc_fn = m;
    pf.free_fn = f;
    if (SDL_SetMemoryFunctions(take_or_allocate, c, r, f) != 0) pf.malloc_fn = nullptr;
}

void prefault(size_t bytes) {
    Prefaulted& pf = prefaulted();
    if (!pf.malloc_fn || bytes < kTakenAtOrBelow) return;
    bytes += kAlignSlack;
    auto* p = static_cast<volatile unsigned char*>(pf.malloc_fn(bytes));
    if (!p) return;
    for (size_t i = 0; i < bytes; i += 4096) p[i] = 0;
    std::lock_guard<std::mutex> hold(pf.lock);
    pf.blocks.push_back({const_cast<unsigned char*>(p), bytes});
    pf.any.store(true, std::memory_order_release);
}

void drop_prefaulted() {
    Prefaulted& pf = prefaulted();
    std::vector<Block> left;
    {
        std::lock_guard<std::mutex> hold(pf.lock);
        left.swap(pf.blocks);
        pf.any.store(false, std::memory_order_release);
    }
    for (const Block& b : left) pf.free_fn(b.p);
}

size_t prefaulted_bytes() {
    Prefaulted& pf = prefaulted();
    std::lock_guard<std::mutex> hold(pf.lock);
    size_t n = 0;
    for (const Block& b : pf.blocks) n += b.bytes;
    return n;
}

}  // namespace sdl
