// Which sheet a player wears.
#include <gtest/gtest.h>

#include "art/kits.h"
#include "players/player_sprite.h"
#include "players_fixture.h"

namespace players_test {
namespace {

// Sets just the name and a frame count and leaves the rest of the definition at its defaults. The
// returned id is what the expectations compare, so each sheet needs its own name.
rt::SpriteId add(rt::Assets& a, const std::string& name) {
    rt::SpriteDef d;
    d.name = name;
    d.frames = 32;
    return a.add_sprite(d);
}

TEST(PlayerSprite, OwnSheetAwayKitOnAClashElseTheKindsSheet) {
    // One pair of teams whose kits clash and one whose kits do not.
    int clash_a = -1, clash_b = -1, apart_a = -1, apart_b = -1;
    for (int a = 0; a < art::kTeamCount; ++a)
        for (int b = 0; b < art::kTeamCount; ++b) {
            if (a == b) continue;
            // The index tests keep the first pair found of each kind. Pairs are ordered, so (a, b)
            // and (b, a) are both tried.
            if (art::kits_clash(a, b) && clash_a < 0) clash_a = a, clash_b = b;
            if (!art::kits_clash(a, b) && apart_a < 0) apart_a = a, apart_b = b;
        }
    ASSERT_GE(apart_a, 0);

    rt::Assets assets;
    const rt::SpriteId p1 = add(assets, "spr_P1Player"), p2 = add(assets, "spr_P2Player");
    const rt::SpriteId own = add(assets, "spr_Player9"), away = add(assets, "spr_PlayerAway9");
    // Number 12 gets his own sheet but no "spr_PlayerAway12", which sets up the fallback on a
    // clash.
    add(assets, "spr_Player12");

    EXPECT_EQ(players::player_sprite(assets, 2, 9, apart_a, apart_b), own);
    EXPECT_EQ(players::player_sprite(assets, 1, 9, apart_a, apart_b), own);
    if (clash_a >= 0) {
        EXPECT_EQ(players::player_sprite(assets, 2, 9, clash_a, clash_b), away) << "team 2 changes";
        EXPECT_EQ(players::player_sprite(assets, 1, 9, clash_a, clash_b), own) << "team 1 never does";
        EXPECT_EQ(players::player_sprite(assets, 2, 12, clash_a, clash_b), assets.sprite("spr_Player12"))
            << "no change kit drawn: his own";
    }
    // Number 40 has no sheet of his own here, so the team number decides between the two kinds.
    EXPECT_EQ(players::player_sprite(assets, 1, 40, apart_a, apart_b), p1);
    EXPECT_EQ(players::player_sprite(assets, 2, 40, apart_a, apart_b), p2);
    EXPECT_EQ(players::player_sprite(rt::Assets{}, 2, 40, 0, 1), rt::kNone);
}

TEST_F(PlayersTest, SpawnedPlayersWearTheirOwnSheetAndStandStill) {
    for (auto* p : world().all<players::par_RugbyPlayer>()) {
        SCOPED_TRACE(testing::Message() << "team " << p->team() << " position " << p->Position);
        // The expected sheet comes from player_sprite itself, so this checks that spawning passes
        // the right team, player id and team ids, not the choice rule.
        EXPECT_EQ(p->sprite,
                  players::player_sprite(assets, p->team(), p->PlayerID, state().P1TeamID, state().P2TeamID));
        EXPECT_EQ(p->frame_speed, 0) << "only timelines pose a player";
    }
    // A player made outside spawn_player wears his kind's sheet.
    auto* loose = world().create<players::obj_P2RugbyPlayer>(100, 0);
    EXPECT_EQ(loose->sprite, assets.sprite("spr_P2Player"));
}

}  // namespace
}  // namespace players_test
