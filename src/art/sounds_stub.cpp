// Placeholder until the real sounds land; its owner replaces this file.
#include "art/art.h"

namespace art {
void register_sounds(rt::Assets&) {}
}  // namespace art
