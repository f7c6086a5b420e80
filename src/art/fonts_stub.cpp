// Placeholder until the real fonts land; its owner replaces this file.
#include "art/art.h"

namespace art {
void register_fonts(rt::Assets&) {}
}  // namespace art
