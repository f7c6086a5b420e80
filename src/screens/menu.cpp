/*
 * Runs the menus: the controller that carries the player from scene to scene, the common motion
 * and press handling of menu items, and the drawing helpers they share. A scene change starts with
 * request, whose signal sets two timers: the first sends the items off to one side, the second
 * switches scenes. The next scene's items read the controller's offset to come in from the
 * opposite side. On each scene start the controller also sets up the shared game state, the music
 * and the team names, and it remembers the chosen teams when a selection scene ends.
 */
#include "screens/menu.h"

#include <algorithm>
#include <cmath>

#include "art/sound_names.h"
#include "competitions/flag_sequence.h"
#include "competitions/schedule.h"
#include "competitions/tournament_text.h"
#include "game/game.h"
#include "game/saves.h"
#include "game/scenes.h"
#include "game/startup.h"
#include "match/camera.h"
#include "screens/role_call.h"
#include "screens/save_notice.h"
#include "screens/teams.h"

namespace screens {

// The design frame is centred in the scene without scaling: its middle falls on the scene's
// middle, and a scene 100 wider than the frame moves each point 50 to the right.
double design_x(const rt::World& w, double X) { return w.scene().width / 2.0 - (kDesignW / 2 - X); }
double design_y(const rt::World& w, double Y) { return w.scene().height / 2.0 - (kDesignH / 2 - Y); }

// In design coordinates, not scene ones. The columns span 135 to 585 and 615 to 1065, the rows 60
// to 310, 340 to 590 and 620 to 750, which leaves gaps of 30 both ways.
Rect slot_rect(Slot s) {
    switch (s) {
        case Slot::TopLeft: return {135, 60, 450, 250};
        case Slot::TopRight: return {615, 60, 450, 250};
        case Slot::MiddleLeft: return {135, 340, 450, 250};
        case Slot::MiddleRight: return {615, 340, 450, 250};
        case Slot::BottomLeft: return {135, 620, 450, 130};
        case Slot::BottomRight: return {615, 620, 450, 130};
    }
    return {};
}

obj_Menu* menu_of(rt::World& w) { return w.first<obj_Menu>(); }

obj_Menu& ensure_menu(rt::World& w) {
    if (obj_Menu* m = menu_of(w)) return *m;
    return *w.create<obj_Menu>(0, 0);
}

// With no current scene this gives -1, which is also the number the opening logo scene goes by.
int current_scene_number(rt::World& w) { return w.current_scene() >= 0 ? w.scene().number : -1; }

void go_to_scene(rt::World& w, int number) { w.goto_scene(game::scene_index(w, number)); }

// The opponent is tested before the level, so a special team keeps its own track in any round: p2
// = 20 at level 7 gets the all-stars track. Level 0 and levels above 7 fall through to the opening
// track.
const char* intro_track(int p2, int level) {
    if (p2 >= 17 && p2 <= 19) return art::bgm_intro_special;
    if (p2 == 20) return art::bgm_intro_allstars;
    if (level == 1) return art::bgm_intro_level1;
    if (level == 2) return art::bgm_intro_level2;
    if (level >= 3 && level <= 6) return art::bgm_intro_middle;
    if (level == 7) return art::bgm_intro_level7;
    return art::bgm_intro_opening;
}

// --- obj_Menu -------------------------------------------------------------------

void obj_Menu::on_create() {
    // The controller has to outlive the scene change, since the new scene's items read its offset
    // and the next selection uses its status.
    persistent = true;
    // In front of the match intro's team blocks, which it draws between.
    depth = -1e6;
    TargetR = current_scene_number(*world);
}

void obj_Menu::on_game_start() {
    game::Game& g = game::game_of(*this);
    game::init_global(g);
    game::FollowKinds follow;
    follow.camera = &match::obj_Camera::static_kind();
    follow.role_call = &obj_RoleCall::static_kind();
    follow.credits = &obj_Credits::static_kind();
    game::auto_scaler(g, follow);
    ensure_save_notice(*world);
}

namespace {

// A track that is already playing is left alone, so the menu music runs on from scene to scene
// without starting again. A missing track also leaves the current sound as it is. Otherwise
// stop_all silences everything, sound effects included.
void play_music(rt::World& w, const std::string& name, bool loop) {
    rt::SoundId id = w.assets.sound(name);
    if (id == rt::kNone || w.audio.is_playing(id)) return;
    w.audio.stop_all();
    w.audio.play(id, 10, loop);
}

// The selection screens: what each one starts with.
struct Entry {
    int scene;
    game::Competition tournament;
    int p1, p2;
};
// The challenge selection is left out on purpose of these defaults: the released challenge block
// has already set the tournament and team 2, and an entry here would overwrite them.
constexpr Entry kEntries[] = {
    {game::scene::kTeams, game::Competition::QuickMatch, 0, 1},
    {game::scene::kWorldSelect, game::Competition::World, 0, 16},
    {game::scene::kSouthSelect, game::Competition::South, 0, 16},
    {game::scene::kNorthSelect, game::Competition::North, 3, 16},
    {game::scene::kPacificSelect, game::Competition::Pacific, 1, 16},
};

}  // namespace

bool is_team_selection(int scene) {
    for (const Entry& e : kEntries)
        if (e.scene == scene) return true;
    return false;
}

// The order matters: old timers are cleared before the intro sets its own, and the team names are
// written last, after the code above has settled both team numbers.
void obj_Menu::on_scene_start() {
    rt::World& w = *world;
    game::Game& g = game::game_of(*this);
    game::size_left_scene(g);
    game::GameState& s = g.state;
    const int scene = current_scene_number(w);

    // The tutorial's lessons play teams of their own (the hidden one too):
    // leaving it gives back the team the player had chosen.
    if (s.TeamBeforeTutorial >= 0) {
        s.P1TeamID = s.TeamBeforeTutorial;
        s.TeamBeforeTutorial = -1;
    }
    x = w.scene().width / 2.0;
    y = w.scene().height / 2.0;
    // A scene reached another way (a shortcut key, a release in the credits)
    // ends the transition or the intro's count that was running: neither may
    // carry the player off from the scene he is now in.
    timer[kTimerSlideOut] = timer[kTimerChange] = timer[kTimerMatch] = -1;
    // Only the opening splash stands on black; the intro, the role call and
    // the credits stand over the menus' background, dimmed (2) so their
    // lines read as well as they did on black.
    const bool dimmed = scene == game::scene::kRoleCall || scene == game::scene::kCredits ||
                        scene == game::scene::kMatchIntro;
    draw_menu_bg = scene == game::scene::kLogo ? 0 : dimmed ? 2 : 1;
    if (scene == game::scene::kMatchIntro) play_music(w, intro_track(s.P2TeamID, s.Level), false);
    else play_music(w, "bgm_menu_" + std::to_string(s.bgm_menu), true);
    // Starts the flag sequence afresh, so that flags tapped in one scene cannot complete a
    // sequence in another.
    selection_string.clear();

    for (const Entry& e : kEntries)
        if (scene == e.scene) {
            // The table's defaults go in first and the remembered choice then replaces them. If
            // the World selection was left with teams 5 and 9, it opens again with team 1 = 5 but
            // team 2 = 16.
            s.Tournament = e.tournament;
            s.Level = 0;
            s.P1TeamID = e.p1;
            s.P2TeamID = e.p2;
            // A tournament's opponents come from its schedule: only team 1 is kept.
            if (auto c = s.chosen_teams.find(scene); c != s.chosen_teams.end()) {
                s.P1TeamID = c->second.p1;
                if (scene == game::scene::kTeams) s.P2TeamID = c->second.p2;
            }
            status = "SelectP1";
        }
    if (scene == game::scene::kChallengeSelect) status = "SelectP1";
    if (scene == game::scene::kMatchIntro) {
        competitions::prepare_match_intro(g);
        competitions::TournamentText t = competitions::get_tournament_text(s);
        TournamentText = t.headline;
        RoundText = t.round;
        // When this runs out, on_timer moves on to the match.
        timer[kTimerMatch] = w.seconds(6);
    }

    const int lang = s.language_column();
    // The blocks hold a copy of the name, so code that changes a team later in the scene must
    // rewrite the text too, as on_pointer_release does.
    if (auto* b = w.first<obj_P1TeamBlock>()) b->text = s.teams.cell(s.P1TeamID, lang);
    if (auto* b = w.first<obj_P2TeamBlock>()) b->text = s.teams.cell(s.P2TeamID, lang);
    selection_string.clear();
}

// Relies on the current scene still being the one that is ending, since its number is the key the
// teams are stored under.
void obj_Menu::on_scene_end() {
    game::GameState& s = game::state_of(*this);
    const int scene = current_scene_number(*world);
    if (is_team_selection(scene)) s.chosen_teams[scene] = {s.P1TeamID, s.P2TeamID};
    if (scene != game::scene::kMatchIntro) return;
    game::Game& g = game::game_of(*this);
    if (g.platform) g.platform->release_textures();
}

// A direction of 0 or more counts as forward. A second request before the change takes over the
// target and starts both timers again.
void obj_Menu::request(int target, int direction) {
    offset = direction < 0 ? -1 : 1;
    TargetR = target;
    world->signal(*this, kSignalTransition);
}

void obj_Menu::on_signal(int n) {
    if (n != kSignalTransition) return;
    // The items get half a second to slide away before the scene changes under them.
    timer[kTimerSlideOut] = world->seconds(0.5);
    timer[kTimerChange] = world->seconds(1);
}

void obj_Menu::on_timer(int n) {
    rt::World& w = *world;
    if (n == kTimerSlideOut) {
        const double width = w.scene().width;
        // Going forward the items leave to the left and the next ones enter from the right. In a
        // scene 1280 wide, an item at x = 135 heads for -1145, and one that will rest at 135
        // starts from 1415.
        w.each<par_MenuItems>([&](par_MenuItems& item) { item.TargetX = item.x - offset * width; });
        if (current_scene_number(w) != game::scene::kStartScreen) {
            rt::SoundId id = w.assets.sound(art::snd_menu_whoosh);
            if (id != rt::kNone) w.audio.play(id, 2, false);
        }
    } else if (n == kTimerChange) {
        go_to_scene(w, TargetR);
    } else if (n == kTimerMatch) {
        go_to_scene(w, game::scene::kMatch);
    }
}

// The position is ignored, so a release anywhere checks the flags tapped so far. Only a result of
// 1 or 2 names a side whose block needs the new team's name; any other leaves both blocks as they
// are.
void obj_Menu::on_pointer_release(double, double) {
    game::Game& g = game::game_of(*this);
    const int team = competitions::check_flag_sequence(selection_string, g.state.teams, world->files);
    const int side = competitions::take_secret_team(g.state, status, team);
    const int lang = g.state.language_column();
    if (side == 1) {
        if (auto* b = world->first<obj_P1TeamBlock>()) b->text = g.state.teams.cell(team, lang);
    } else if (side == 2) {
        if (auto* b = world->first<obj_P2TeamBlock>()) b->text = g.state.teams.cell(team, lang);
    }
}

// These shortcuts work on Windows only. They change scene at once, without request, so there is no
// slide-out.
void obj_Menu::on_key_down(rt::Key k) {
    game::Game& g = game::game_of(*this);
    if (!g.platform || g.platform->identity() != "Windows") return;
    switch (k) {
        case rt::Key::T: go_to_scene(*world, game::scene::kTournaments); break;
        case rt::Key::R:
            g.state.P1TeamID = world->random.range(2, 20);
            go_to_scene(*world, game::scene::kRoleCall);
            break;
        case rt::Key::M: go_to_scene(*world, game::scene::kTeams); break;
        case rt::Key::L: go_to_scene(*world, game::scene::kRequestRating); break;
        default: break;
    }
}

void obj_Menu::on_draw_background(rt::Renderer& r) {
    if (!draw_menu_bg) return;
    // The field's own background covers the whole of a field scene.
    const game::SceneInfo* info = game::find_scene(world->scene().name);
    if (info && info->field) return;
    const game::GameState& s = game::state_of(*this);
    rt::BackgroundId bg = world->assets.background("bg_" + std::to_string(s.menu_bg));
    // Centred, so every shape of display sees the middle of the picture.
    if (const rt::BackgroundDef* def = bg != rt::kNone ? world->assets.background_def(bg) : nullptr)
        r.background(bg, std::floor((world->scene().width - def->w) / 2.0f),
                     std::floor((world->scene().height - def->h) / 2.0f));
    if (draw_menu_bg == 2)
        r.rect(0, 0, float(world->scene().width), float(world->scene().height), rt::kBlack, 0.55f, false);
}

// Draws over the match intro only; x and y are the scene's centre, set in on_scene_start.
void obj_Menu::on_draw(rt::Renderer& r) {
    if (current_scene_number(*world) != game::scene::kMatchIntro) return;
    const float h = float(world->scene().height);
    // The headline and the round line stand clear of the team blocks' frames
    // (3 pixels outside the blocks), which would otherwise cut through them.
    const float clear = 8;
    rt::TextDraw head = caption(*world, TournamentText, float(x), h / 3 - clear, rt::HAlign::Center,
                                rt::VAlign::Bottom);
    head.font = world->assets.font("fnt_Noisy");
    head.color = 0xFF7300;
    // Must follow the choice of font, because the width is measured in t.font. The 40 leaves a
    // margin of 20 on each side.
    fit(*world, head, float(world->scene().width - 40));
    r.text(head);
    r.circle(float(x), float(y), 34, 0xFFFF00, 1, false);
    r.text(caption(*world, "VS", float(x), float(y), rt::HAlign::Center, rt::VAlign::Middle));
    // The 250 stands for the height of the team blocks, whose top is at h / 3. In a scene 800 high
    // they span about 267 to 517, and this line starts near 525.
    rt::TextDraw round = caption(*world, RoundText, float(x), h / 3 + 250 + clear, rt::HAlign::Center, rt::VAlign::Top);
    round.color = 0xFFFF00;
    r.text(round);
}

// --- par_MenuItems ------------------------------------------------------------------

game::GameState& par_MenuItems::state() { return game::state_of(*this); }
obj_Menu* par_MenuItems::menu() { return menu_of(*world); }

// Puts the item one scene width to the side of its resting point, from where on_update brings it
// in. The match intro is the exception: its items stand in place at once. TargetX and TargetY must
// be set by then, as the starting position is overwritten.
void par_MenuItems::on_scene_start() {
    obj_Menu* m = menu();
    const int off = m ? m->offset : 1;
    y = TargetY;
    x = current_scene_number(*world) == game::scene::kMatchIntro ? TargetX : TargetX + off * world->scene().width;
}

// Each step covers a twentieth of the remaining distance, so a gap of 1280 shrinks to 1216 and
// then to 1155.2. Such steps alone would never arrive, so a gap below 2 is closed outright.
void par_MenuItems::on_update() {
    auto ease = [](double& v, double target) {
        v += 0.05 * (target - v);
        if (std::fabs(target - v) < 2) v = target;
    };
    ease(x, TargetX);
    ease(y, TargetY);
}

void par_MenuItems::on_pointer_press(double sx, double sy) {
    if (!area().contains(sx, sy)) return;
    pressed_here = true;
    on_item_press();
}

// The press is forgotten wherever the release falls, so a press dragged off cannot pair up with a
// later release. The area is taken anew here: an item that has slid from under the pointer since
// the press does not act.
void par_MenuItems::on_pointer_release(double sx, double sy) {
    const bool was = pressed_here;
    pressed_here = false;
    if (was && area().contains(sx, sy)) on_item_release();
}

// The middle of the area, in scene coordinates: an area of {135, 60, 450, 250} gives (360, 185).
void par_MenuItems::tap_point(double& px, double& py) const {
    Rect a = area();
    if (a.w <= 0 || a.h <= 0) {  // a label: where it stands
        px = x;
        py = y;
        return;
    }
    px = a.x + a.w / 2;
    py = a.y + a.h / 2;
}

void par_OptionItems::reread_caption() {
    // A negative index means the caption does not come from the text table, so it is kept.
    if (index >= 0) text = state().text(index);
}

// Draws the menu pictures once, on top of one another at default positions, so the result is no
// usable screen. It opens and closes a frame of its own, and art that is missing is skipped.
void draw_menu_art(rt::World& w, rt::Renderer& r) {
    const game::GameState& s = game::game_of(w).state;
    r.begin_frame({0, 0, float(w.scene().width), float(w.scene().height)});
    rt::BackgroundId bg = w.assets.background("bg_" + std::to_string(s.menu_bg));
    if (bg != rt::kNone) r.background(bg, 0, 0);
    for (const char* name : {"spr_Flags", "spr_StarPlayer", "spr_Map", "spr_Pointer", "spr_TeamBalls", "spr_MenuBlock",
                             "spr_LanguageFlags", "spr_OptionIcons", "spr_SocialIcons", "spr_Credits", "spr_Logo"}) {
        rt::SpriteDraw d;
        d.sprite = w.assets.sprite(name);
        if (d.sprite == rt::kNone) continue;
        r.sprite(d);
        // Team 2's star player faces the other way.
        if (std::string(name) == "spr_StarPlayer") {
            d.xscale = -1;
            r.sprite(d);
        }
    }
    // The role call's seven figures, which it shows one at a time later on.
    if (const obj_RoleCall* rc = w.first<obj_RoleCall>()) {
        for (int i = 0; i < 7; ++i) {
            rt::SpriteDraw d;
            // Each team has seven consecutive sprites: team 3 uses spr_Player21 to spr_Player27.
            d.sprite = w.assets.sprite("spr_Player" + std::to_string(rc->TeamID * 7 + i));
            if (d.sprite != rt::kNone) r.sprite(d);
        }
    }
    r.end_frame();
}

// --- drawing helpers ------------------------------------------------------------------

rt::TextDraw caption(rt::World& w, const std::string& text, float x, float y, rt::HAlign h, rt::VAlign v) {
    rt::TextDraw t;
    t.font = w.assets.font("fnt_Bebas");
    t.text = text;
    t.x = x;
    t.y = y;
    t.halign = h;
    t.valign = v;
    return t;
}

// Only ever shrinks the text. '#' separates lines, and the widest line decides: 500 wide against a
// limit of 400 multiplies the scale by 0.8. Without a measurer or a positive limit the text stays
// as it is.
void fit(rt::World& w, rt::TextDraw& t, float max_w) {
    if (!w.measurer || max_w <= 0) return;
    float widest = 0;
    size_t start = 0;
    for (;;) {
        size_t hash = t.text.find('#', start);
        // On the last line hash is npos, and the huge count that results makes substr take
        // everything to the end.
        widest = std::max(widest, w.measurer->text_width(t.font, t.text.substr(start, hash - start)));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    // The measured width does not include the scale, so it is applied before comparing with the
    // limit.
    widest *= t.scale;
    if (widest > max_w) t.scale *= max_w / widest;
}

// fade multiplies the panel's own opacity of 0.8, so a fade of 0.5 draws it at 0.4.
void panel(rt::Renderer& r, double x1, double y1, double x2, double y2, float fade) {
    r.rect(float(x1), float(y1), float(x2), float(y2), rt::kBlack, 0.8f * fade, false);
}

// Draws width nested outlines, the first on the edge of a and each further one a pixel outside the
// last, so the frame grows outwards and leaves the inside free.
void frame_around(rt::Renderer& r, const Rect& a, int width, rt::Color c, float fade) {
    for (int i = 0; i < width; ++i)
        r.rect(float(a.x - i), float(a.y - i), float(a.x + a.w + i), float(a.y + a.h + i), c, fade, true);
}

}  // namespace screens
