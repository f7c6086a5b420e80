// controller_link.h - opening and closing every controller's input.
//
// The ball opens input when play restarts and closes it when play stops;
// both reach every controller of both teams through their parent kind.
#pragma once

namespace rt { class World; }

namespace match {

void open_controllers(rt::World& w);    // signal 1 to every par_Controller
void close_controllers(rt::World& w);   // signal 0

}  // namespace match
