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

namespace sdl {

// Once, at start, before any large allocation.
void tune_memory();
// After a burst of allocation (a warm-up, the sounds).
void release_free_memory();
// The process's resident memory in MB, or -1 where it cannot be read.
double resident_mb();

}  // namespace sdl
