// Placeholder registrations until the real art lands; replaced file by file.
#include "art/art.h"

namespace art {
void register_images(rt::Assets&) {}
void register_sounds(rt::Assets&) {}
void register_fonts(rt::Assets&) {}
}  // namespace art
