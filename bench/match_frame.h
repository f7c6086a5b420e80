// match_frame.h - the set-up of the benchmarks' real match frame.
#pragma once
#include "app/app.h"
#include "game/game.h"

namespace bench {

// A quick match between two computer sides on a display of w x h; ten
// seconds after kick-off (600 logic frames) it is open play near a goal line.
inline app::AppConfig match_config(int w, int h, uint64_t seed = 3) {
    app::AppConfig cfg;
    cfg.seed = seed;
    cfg.start_scene = "rm_Match";
    cfg.p1_computer = true;
    cfg.display_w = w;
    cfg.display_h = h;
    cfg.after_startup = [](game::Game& g) {
        g.state.Tournament = game::Competition::QuickMatch;
        g.state.rated = 1;
    };
    return cfg;
}

}  // namespace bench
