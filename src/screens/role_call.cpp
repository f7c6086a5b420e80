/*
 * Runs two screens that advance by themselves: the role call of a team's seven players after a
 * competition, and the credits cards. Both keep their place in Count and set timer 0 again at each
 * step; the step prepares texts and picture, and on_draw paints what was prepared. The role call
 * ends in the rating request or the credits, and the credits end at the start screen, sooner if
 * the pointer is released.
 */
#include "screens/role_call.h"

#include "art/sound_names.h"
#include "game/game.h"
#include "game/scenes.h"
#include "screens/menu.h"

namespace screens {

namespace {

// A # breaks the line in captions. Only the first one is replaced, so "Six#Cup" becomes "Six Cup"
// and the title fits on one line above the text added after it.
std::string first_break_as_space(std::string t) {
    size_t hash = t.find('#');
    if (hash != std::string::npos) t[hash] = ' ';
    return t;
}

}  // namespace

int position_row(int count) {
    // Seven players share four rows: counts 3 and 4 both use row 82, and a count out of range
    // falls back to it.
    static const int kRows[7] = {85, 84, 83, 82, 82, 83, 84};
    return count >= 0 && count < 7 ? kRows[count] : 82;
}

// --- role call --------------------------------------------------------------------------

void obj_RoleCall::on_create() {
    const game::GameState& s = game::state_of(*this);
    const game::CompetitionInfo& c = game::info(s.Tournament);
    TeamID = s.P1TeamID;
    // Kept for competitions of neither kind below; unlike theirs, this heading does not follow the
    // language.
    TournamentText = "Pacific Nations Cup#Champions";
    if (c.kind == game::CompetitionKind::Tournament) {
        TournamentText = first_break_as_space(s.text(c.title_row)) + "#" + s.text(81);
    } else if (c.kind == game::CompetitionKind::Challenge) {
        // A challenge presents team 2 and names the special team in its heading, so TeamID is
        // replaced before TeamText is looked up.
        TeamID = s.P2TeamID;
        TournamentText = s.teams.cell(c.special_team, s.language_column()) + "#" + s.text(86);
    }
    TeamText = s.teams.cell(TeamID, s.language_column());
}

void obj_RoleCall::on_scene_start() {
    x = world->scene().width / 2.0;
    y = world->scene().height / 2.0;
    // For these 3 seconds just the heading and the team name show.
    timer[0] = world->seconds(3);
}

void obj_RoleCall::on_timer(int n) {
    if (n != 0) return;
    // The first run turns the player on without raising Count, so player 0 is not skipped. Later
    // runs raise it, and reaching 7 leaves the scene without setting the timer again. From a Count
    // of 0 that is 3 + 7 x 4 = 31 seconds.
    if (DrawPlayer) {
        if (++Count >= 7) {
            go_to_scene(*world, game::state_of(*this).rated == 0 ? game::scene::kRequestRating : game::scene::kCredits);
            return;
        }
    } else {
        DrawPlayer = 1;
    }
    show_player();
    timer[0] = world->seconds(4);
}

void obj_RoleCall::show_player() {
    const game::GameState& s = game::state_of(*this);
    static const int kPoses[8] = {0, 1, 3, 17, 18, 20, 23, 31};
    // Each team has seven consecutive players: team 2 with Count 3 gives 17, which picks both
    // spr_Player17 and row 17 of the player table.
    PlayerID = TeamID * 7 + Count;
    PlayerSprite = world->assets.sprite("spr_Player" + std::to_string(PlayerID));
    // The bound must equal the number of entries in kPoses.
    PlayerIndex = kPoses[world->random.below(8)];
    PlayerText = s.players.cell(PlayerID, 0);
    PositionText = s.text(position_row(Count));
}

void obj_RoleCall::on_draw(rt::Renderer& r) {
    const float cx = float(x), cy = float(y);
    rt::TextDraw head = caption(*world, TournamentText, cx, cy - 250, rt::HAlign::Center, rt::VAlign::Middle);
    head.font = world->assets.font("fnt_Noisy");
    head.color = 0xFF7300;
    // The font is set before this, since the width depends on it. The limit leaves 20 at each
    // edge.
    fit(*world, head, float(world->scene().width - 40));
    r.text(head);
    if (DrawPlayer) {
        // Position and name share one y: bottom alignment puts the first above that line, top
        // alignment puts the second below it.
        rt::TextDraw pos = caption(*world, PositionText, cx - 90, cy + 25, rt::HAlign::Left, rt::VAlign::Bottom);
        pos.color = 0xFFFF00;
        r.text(pos);
        rt::TextDraw name = caption(*world, PlayerText, cx - 90, cy + 25, rt::HAlign::Left, rt::VAlign::Top);
        // The name starts 90 left of the centre, so this limit ends it 20 short of the right edge.
        fit(*world, name, float(world->scene().width / 2.0 + 70));
        r.text(name);
        if (PlayerSprite != rt::kNone) {
            rt::SpriteDraw d;
            d.sprite = PlayerSprite;
            d.frame = PlayerIndex;
            d.x = cx - 164;
            d.y = cy + 89;
            d.xscale = d.yscale = 1.5f;
            r.sprite(d);
        }
    }
    rt::TextDraw team = caption(*world, TeamText, cx, cy + 200, rt::HAlign::Center, rt::VAlign::Middle);
    team.font = world->assets.font("fnt_Noisy");
    r.text(team);
}

// --- credits -------------------------------------------------------------------------------

CreditCard credit_card(int n, const std::string& thanks) {
    switch (n) {
        case 1: return {"Game design and code#The Tryline Sevens developers", 1};
        case 2: return {"Pictures, music and sound#Drawn and played by our own code", 2};
        case 3: return {thanks + "#Sam Lantinga and the SDL developers#Simple DirectMedia Layer", 0};
        case 4: return {thanks + "#Sean Barrett#the stb libraries", 0};
        case 5: return {thanks + "#Ben Hoyt, for inih#The Debian project", 0};
        case 6: return {thanks + "#Ryoichi Tsunekawa, Bebas Neue#Pablo Impallari, Cabin Sketch", 0};
        case 7: return {thanks + "#GoogleTest and Google Benchmark#everyone who plays a test match", 0};
        case 8: return {"Dedicated to#sevens players everywhere", 0};
        case 9: return {"Pass it on,#and run it back", 0};
        case 10: return {"Made with#C++20, CMake and SDL2", 3};
        default: return {"", 0};
    }
}

void obj_Credits::on_scene_start() {
    x = world->scene().width / 2.0;
    y = world->scene().height / 2.0;
    // Has to come before play, or it would silence the credits track as well.
    world->audio.stop_all();
    rt::SoundId id = world->assets.sound(art::snd_Credits);
    if (id != rt::kNone) world->audio.play(id, 1, false);
    timer[0] = world->seconds(1);
}

void obj_Credits::on_timer(int n) {
    if (n != 0) return;
    // Count goes up first, so the first run shows card 1. The last card keeps its 3 seconds before
    // the next run leaves.
    if (++Count > kCards) {
        leave();
        return;
    }
    // The thanks line follows the language; the rest of the cards is fixed text.
    CreditCard c = credit_card(Count, game::state_of(*this).text(100));
    text = c.lines;
    index = c.picture;
    timer[0] = world->seconds(3);
}

void obj_Credits::on_pointer_release(double, double) { leave(); }

void obj_Credits::leave() {
    // Both the timer and a release lead here, and the scene changes only at the end of the frame,
    // so a second call must do nothing.
    if (leaving) return;
    leaving = true;
    go_to_scene(*world, game::scene::kStartScreen);
}

void obj_Credits::on_draw(rt::Renderer& r) {
    // Nothing is drawn during the first second, before a card is chosen.
    if (Count < 1) return;
    rt::SpriteDraw d;
    d.sprite = world->assets.sprite("spr_Credits");
    d.frame = index;
    d.x = float(x - 150);
    d.y = float(y);
    if (d.sprite != rt::kNone) r.sprite(d);
    r.text(caption(*world, text, float(x - 130), float(y), rt::HAlign::Left, rt::VAlign::Middle));
}

}  // namespace screens
