// memory.h - giving freed memory back to the system.
//
// Painting a scene's art and making the sounds allocate hundreds of
// megabytes for a moment, much of it on worker threads. Left to itself the
// C library keeps what was freed for later: it raises its threshold for
// large blocks as they are freed, after which they come from the heaps of
// the threads that made them and stay there for good. Large blocks are
// mapped on their own instead, and go back the moment they are freed. A game
// that sits at the same resident size after every scene is the aim.
#pragma once
#include <cstddef>

namespace sdl {

// Once, at start, before any large allocation.
void tune_memory();
// After a burst of allocation (a warm-up, the sounds).
void release_free_memory();
// The process's resident memory in MB, or -1 where it cannot be read.
double resident_mb();

// Memory touched ahead, for a texture about to be made. A fresh large block
// costs its first writer a page fault every 4 KB: 10 ms for a 1440p
// picture, on whichever thread zeroes it, and SDL zeroes a texture's pixels
// as it makes one. A worker that knows what comes next touches a block of
// that size itself; SDL's next allocation of about that size takes it.
// Blocks are the C library's own, freed by SDL as any other. Once, at start:
void take_prefaulted_blocks();
// On any thread: a block for an allocation of `bytes` (plus SDL's few
// bytes of alignment) to come.
void prefault(std::size_t bytes);
// Frees the blocks nothing took.
void drop_prefaulted();
// What is waiting to be taken, in bytes.
std::size_t prefaulted_bytes();

}  // namespace sdl
