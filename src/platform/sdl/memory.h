// memory.h - giving freed memory back to the system.
//
// Painting a scene's art and making the sounds allocate hundreds of
// megabytes for a moment, much of it on worker threads; the C library keeps
// what was freed for later unless asked. A game that sits at the same
// resident size after every scene is the aim.
#pragma once

namespace sdl {

void release_free_memory();

}  // namespace sdl
