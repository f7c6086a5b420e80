// demonstrations.h - the guide's timelines, 21 tlg_idle .. 36 tlg_thumbs_up.
//
// Each demonstration is a list of numbered steps at frame offsets. The
// offsets are ours; they are chosen so that
//   - a swipe's 400-pixel glide (0.5 s at 800 px/s) ends before the picture
//     changes, so its whole trail is seen;
//   - a tap lasts at most 0.25 s and a long press longer, as the touch
//     controller would read them;
//   - the two kicks from hand send "Kick" well inside the wind-up (which
//     turns into a drop kick after a little over 1 s);
//   - the drop-goal lesson places the hand for the kick only after the pass
//     back has been caught, and the drop kick comes by itself;
//   - every lesson lasts long enough for the move to play out and for the
//     captions to be read (3 to 6 s).
#pragma once
#include "runtime/timeline.h"

namespace training {

// Timeline of guide animation n (21..36), or null; 33 is an empty one.
const rt::Timeline* guide_timeline(int n);

}  // namespace training
