/*
 * Hands both calls straight on to the controllers namespace, keeping no state itself.
 */
#include "match/controller_link.h"

#include "controllers/controller.h"

namespace match {

void open_controllers(rt::World& w) { controllers::open_input(w); }
void close_controllers(rt::World& w) { controllers::close_input(w); }

}  // namespace match
