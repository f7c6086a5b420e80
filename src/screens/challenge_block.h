// challenge_block.h - the challenge matches screen and its four blocks.
//
// rm_ChallengeMatches holds one obj_ChallengeBlock per special team (Warriors
// top left, Lions top right, Barbarians middle left, AllStars middle right)
// and a back button to the training menu. A block shows the special team's
// star player, the emblems of its tied tournament's teams (lit once won,
// black silhouettes until then) and the team's name. Every block can be
// released at any time: it sets the special team as team 2 and leads to the
// challenge selection, where the player picks his own team.
#pragma once
#include <vector>

#include "competitions/challenges.h"
#include "screens/menu.h"

namespace rt {
class World;
}

namespace screens {

struct obj_ChallengeBlock : par_MenuItems {
    RT_KIND(obj_ChallengeBlock, par_MenuItems)

    const competitions::Challenge* challenge = nullptr;
    double width = 450, height = 250;
    std::vector<competitions::Emblem> emblems;  // read once, when the block is set up

    // Takes the challenge, its caption and its emblems' lights.
    void setup(const competitions::Challenge& c);

    Rect area() const override { return {x, y, width, height}; }
    void on_item_release() override;
    void on_draw(rt::Renderer& r) override;
};

// The items of rm_ChallengeMatches (its creation code).
void build_challenge_matches(rt::World& w);

}  // namespace screens
