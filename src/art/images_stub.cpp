// Placeholder until the real images land; its owner replaces this file.
#include "art/art.h"

namespace art {
void register_images(rt::Assets&) {}
}  // namespace art
