// role_call.h - the presentation of a winning team, and the credits.
//
// The role call names the competition, then shows the team's seven players
// one by one, at 3, 7, ..., 27 s, each with a pose drawn from eight frames;
// at 31 s it goes on to the rating request (while the game is not rated) or
// the credits. The credits show ten cards, one every 3 s from 1 s, and end on
// the title, as does a release anywhere. Neither uses the menu transition.
#pragma once
#include <string>

#include "runtime/entity.h"

namespace screens {

struct obj_RoleCall : rt::Entity {
    RT_KIND(obj_RoleCall, rt::Entity)

    int Count = 0;
    int TeamID = 0;
    std::string TournamentText, TeamText;
    int DrawPlayer = 0;
    int PlayerID = 0;
    rt::SpriteId PlayerSprite = rt::kNone;
    int PlayerIndex = 0;
    std::string PositionText, PlayerText;

    void on_create() override;
    void on_scene_start() override;
    void on_timer(int n) override;
    void on_draw(rt::Renderer& r) override;
    void show_player();
};

// The menu text row of a player's position, by his place 0..6 in the team.
int position_row(int count);

struct obj_Credits : rt::Entity {
    RT_KIND(obj_Credits, rt::Entity)

    static constexpr int kCards = 10;
    int Count = 0;
    std::string text;
    int index = 0;
    bool leaving = false;

    void on_scene_start() override;
    void on_timer(int n) override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override;
    void leave();
};

// Card n (1..10): its lines ("#" breaks them) and picture frame.
struct CreditCard {
    std::string lines;
    int picture;
};
CreditCard credit_card(int n, const std::string& thanks);

}  // namespace screens
