// players_fixture.h - a match with only the players a test asks for.
//
// Starts rm_Match on the shipped data without controllers (so nothing acts
// on its own), stops the ball's kick-off clock, and lets a test keep just
// the players it names: the others are removed, so no stray defender walks
// into a tackle the test did not mean. A probe controller counts how often
// input is opened and closed.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "controllers/controller.h"
#include "effects/effects.h"
#include "match/match_fixture.h"
#include "players/actions.h"
#include "players/rugby_player.h"
#include "players/tackle.h"
#include "players/timelines.h"

namespace players_test {

using players::par_RugbyPlayer;

// Counts the match opening and closing every controller's input.
struct obj_ProbeController : controllers::par_P1Controller {
    RT_KIND(obj_ProbeController, controllers::par_P1Controller)
    int opened = 0, closed = 0;
    void on_signal(int n) override {
        par_P1Controller::on_signal(n);
        if (n == kSignalOpen) ++opened;
        if (n == kSignalClose) ++closed;
    }
};

class PlayersTest : public ::testing::Test, public match_test::MatchFixture {
public:
    obj_ProbeController* probe = nullptr;

    void SetUp() override {
        audio.events.clear();
        start({.controllers = false, .hud = true, .goal = 1});
        ball().timer[match::obj_Ball::kTimerRestart] = -1;
        probe = world().create<obj_ProbeController>(0, 0);
    }

    // Removes every player but the ones named.
    void keep_only(std::initializer_list<par_RugbyPlayer*> keep) {
        for (auto* p : world().all<par_RugbyPlayer>()) {
            bool kept = false;
            for (auto* k : keep) kept = kept || k == p;
            if (!kept) world().destroy(p);
        }
    }

    // A team-1 carrier and a team-2 defender on one row, the defender
    // `offset` pixels ahead along x (negative: behind him), in open play.
    struct Pair {
        par_RugbyPlayer* carrier;
        par_RugbyPlayer* tackler;
    };
    Pair contact_pair(double offset, double x = 1800, double row = 600) {
        par_RugbyPlayer* c = player(1, 3);
        par_RugbyPlayer* t = player(2, 4);
        keep_only({c, t});
        put_player(*c, x, row);
        put_player(*t, x + offset, row);
        give_ball(*c);
        // A charge aimed at his own x would end in the first update.
        t->ChargeTargetX = t->x - 1000;
        t->ChargeTargetY = row;
        return {c, t};
    }

    // Runs an action on the team's players as a controller would.
    void send(int team, game::Action action) {
        if (team == 1) state().P1Action = action;
        else state().P2Action = action;
        if (team == 1) world().signal_all<players::obj_P1RugbyPlayer>(1);
        else world().signal_all<players::obj_P2RugbyPlayer>(2);
    }

    std::string floating() {
        auto* t = world().first<effects::vfx_SpawnText>();
        return t ? t->text : std::string();
    }

    int count_sound(long from, const std::string& name) {
        int n = 0;
        for (const std::string& s : sounds_since(from)) n += s == name;
        return n;
    }
};

}  // namespace players_test
