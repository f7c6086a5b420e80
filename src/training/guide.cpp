// guide.cpp - the tutorial scene, its lessons, the hand and the captions.
//
// The trail is dropped in the end update as soon as the hand stops pressing,
// not only when it is drawn, so a headless run and a shown one agree.
#include "training/guide.h"

#include <algorithm>
#include <cmath>

#include "art/sound_names.h"
#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/camera.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/world.h"
#include "training/demonstrations.h"
#include "training/draw_kit.h"

namespace training {

namespace {

// A row's index is the lesson's level, and set_up_lesson switches on the same number, so a row
// can't be moved without moving its case there. In the caption columns -1 means no text: the
// tackling lessons join two action rows, and the last row has no input text.
const Lesson kLessons[kLessonCount] = {
    {kTlgPassDown, 11, 1, game::MatchState::TackleReset, true, 11, -1, 66},
    {kTlgSkipPassDown, 15, 1, game::MatchState::TackleReset, true, 11, -1, 67},
    {kTlgPassBack, 9, 1, game::MatchState::TackleReset, true, 11, -1, 70},
    {kTlgUpAndUnder, 8, 1, game::MatchState::TackleReset, true, 20, -1, 65},
    {kTlgDistanceKick, 7, 1, game::MatchState::TackleReset, true, 19, -1, 67},
    {kTlgPlacedKick, 3, 1, game::MatchState::Conversion, false, 21, -1, 67},
    {kTlgPassToDropgoal, 0, 1, game::MatchState::TackleReset, true, 22, -1, 65},
    {kTlgHandoff, 6, 1, game::MatchState::PlayOn, true, 62, -1, 68},
    {kTlgSidestep, 1, 1, game::MatchState::PlayOn, true, 61, -1, 80},
    {kTlgChargeTackle, 13, -1, game::MatchState::TackleReset, true, 60, 63, 68},
    {kTlgBlitzTackle, 10, -1, game::MatchState::TackleReset, true, 60, 63, 65},
    {kTlgSidestepTackle, 12, -1, game::MatchState::TackleReset, true, 61, 63, 80},
    {kTlgShoulderTackle, 10, -1, game::MatchState::TackleReset, true, 89, 63, 69},
    {kTlgThumbsUp, 16, 1, game::MatchState::KickOff, true, 45, -1, -1},
};

// Text row shown for a level outside the table; the last lesson's action caption uses the same
// row.
constexpr int kEmptyLessonRow = 45;

using players::obj_P1RugbyPlayer;
using players::obj_P2RugbyPlayer;

// Drawn and touched where he stands from the first frame, not from his first update.
players::par_RugbyPlayer* placed(players::par_RugbyPlayer* p) {
    // y is derived from the ground line Py plus the offset Pz, rounded to a whole pixel. A null
    // player is passed through, so the callers can chain on the result.
    if (p) p->y = std::round(p->Py + p->Pz);
    return p;
}
players::par_RugbyPlayer* p1(rt::World& w, double x, int pos) {
    return placed(players::spawn_player(w, x, obj_P1RugbyPlayer::static_kind(), pos));
}
players::par_RugbyPlayer* p2(rt::World& w, double x, int pos) {
    return placed(players::spawn_player(w, x, obj_P2RugbyPlayer::static_kind(), pos));
}
void carries(players::par_RugbyPlayer* p) {
    if (p) p->HasBall = 1;
}

// The ball and the players of a lesson; the field is already built.
void set_up_lesson(rt::World& w, game::GameState& s, int level) {
    // Positions are multiples of the field's spacing. InPossession must already hold the lesson's
    // value, because the ball helper below reads it to choose the ball's height.
    const double sp = s.spacing;
    auto at = [&](match::FieldLine line, double depth) { return match::field_point(w, line, depth); };
    auto ball = [&](double x, double y) {
        match::obj_Ball* b = w.create<match::obj_Ball>(x, y);
        s.z = s.InPossession ? match::kCarriedHeight : 0;
        return b;
    };
    switch (level) {
        case 0:
        // Two lessons share this set-up: the skip pass adds a second team-mate, two spacings
        // beyond the first one.
        case 1: {
            match::obj_Ball* b = ball(8 * sp, 6 * sp);
            carries(p1(w, b->x, 3));
            p1(w, 6 * sp, 4);
            if (level == 1) p1(w, 4 * sp, 5);
            break;
        }
        case 2: {
            // The lane is drawn at random and used twice, as the carrier's position number and for
            // the ball's depth: lane 5 gives 10 spacings. Changing one use without the other would
            // part the ball from the lane its carrier was given.
            const int lane = w.random.range(5, 6);
            const double depth = 2 * lane * sp;
            match::obj_Ball* b = ball(at(match::FieldLine::x22R, depth), depth);
            carries(p1(w, b->x, lane));
            p1(w, b->x - 6 * sp, 0);
            break;
        }
        case 3:
        case 4: {
            // High enough up the field that the kick's flight, cut at the
            // stands, and the kicker running under it share even a 21:9
            // phone's shallow view.
            match::obj_Ball* b = ball(8 * sp, 5 * sp);
            carries(p1(w, b->x, 0));
            break;
        }
        case 5: {
            // Nobody is marked as carrier here, so ball_to_carrier leaves the ball where it is
            // placed, with the kicker one spacing to its left. The lesson's row has no possession,
            // which puts the ball at height 0.
            match::obj_Ball* b = ball(at(match::FieldLine::x22R, 8 * sp), 8 * sp);
            p1(w, b->x - sp, 0);
            break;
        }
        case 6: {
            match::obj_Ball* b = ball(at(match::FieldLine::x22R, 8 * sp), 8 * sp);
            carries(p1(w, b->x, 4));
            p1(w, b->x - 6 * sp, 0);
            break;
        }
        case 7:
        case 8: {
            // The ball starts ten spacings to the left of the 22R line, and the single opponent
            // waits on the xRGL line at the ball's own depth.
            match::obj_Ball* b = ball(at(match::FieldLine::x22R, 10 * sp) - 10 * sp, 10 * sp);
            carries(p1(w, b->x, 5));
            p2(w, at(match::FieldLine::xRGL, b->y), 2);
            break;
        }
        case 9:
        case 11: {
            // An opponent carries the ball in the tackling lessons, and the learner's player
            // starts four spacings to his left.
            match::obj_Ball* b = ball(at(match::FieldLine::x22L, 4 * sp), 4 * sp);
            p1(w, b->x - 4 * sp, 5);
            carries(p2(w, b->x, 2));
            break;
        }
        case 10: {
            // Three defenders share one x and differ in position number, while the opponents stand
            // two spacings apart, from the carrier at the ball to the last man six spacings to its
            // right.
            match::obj_Ball* b = ball(at(match::FieldLine::x22L, 2 * sp), 2 * sp);
            for (int p : {4, 5, 6}) p1(w, b->x - 4 * sp, p);
            p2(w, b->x + 6 * sp, 4);
            p2(w, b->x + 4 * sp, 3);
            p2(w, b->x + 2 * sp, 2);
            carries(p2(w, b->x, 1));
            break;
        }
        case 12: {
            // The depth of 4 spacings picks the point on the 22L line, and so the x of both
            // players. The ball's y does not last: ball_to_carrier replaces it with the carrier's
            // Py.
            match::obj_Ball* b = ball(at(match::FieldLine::x22L, 4 * sp), 4 * sp);
            p1(w, b->x - 4 * sp, 6);
            carries(p2(w, b->x, 1));
            break;
        }
        default:  // 13: the ball alone, in the middle, on the ground
            ball(w.scene_width() / 2.0, w.scene_height() / 2.0);
            // This lesson's row has possession set, so the helper has just given the ball its
            // carried height; this puts it back on the ground.
            s.z = 0;
            break;
    }
}

}  // namespace

// Puts the ball on the carrier's ground point, taking Py and not y, since y also contains the
// offset Pz. Position and target are set together so that no older target remains. Without a
// carrier or a ball nothing changes.
void ball_to_carrier(rt::World& w) {
    players::par_RugbyPlayer* c = players::ball_carrier(w);
    match::obj_Ball* b = match::ball_of(w);
    if (!c || !b) return;
    b->x = b->TargetX = c->x;
    b->y = b->TargetY = c->Py;
}

// Returns null for a level outside the table, such as -1 or 14, and the callers use that to
// recognise a scene without a lesson. The pointer refers to static data and must not be freed.
const Lesson* lesson_of(int level) {
    if (level < 0 || level >= kLessonCount) return nullptr;
    return &kLessons[level];
}

std::string lesson_action_text(const game::GameState& s, int level) {
    const Lesson* l = lesson_of(level);
    if (!l) return s.text(kEmptyLessonRow);
    std::string t = s.text(l->action_row);
    if (l->action_row2 >= 0) t += " " + s.text(l->action_row2);
    return t;
}

// An empty result means there is no input text, and the HUD's caption drawing skips it.
std::string lesson_input_text(const game::GameState& s, int level) {
    const Lesson* l = lesson_of(level);
    return l && l->input_row >= 0 ? s.text(l->input_row) : std::string();
}

obj_Guide* guide_of(rt::World& w) { return w.first<obj_Guide>(); }

// The box comes from the sprite's origin and size: an entity at x 100 with origin 20 and width 50
// covers 80 to 130. Without a sprite definition it shrinks to the entity's own point.
SightBox sprite_box(const rt::Entity& e) {
    const rt::SpriteDef* d = e.world ? e.world->assets.sprite_def(e.sprite) : nullptr;
    if (!d) return {e.x, e.y, e.x, e.y};
    return {e.x - d->ox, e.y - d->oy, e.x - d->ox + d->w, e.y - d->oy + d->h};
}

// The order of the result matters. obj_LessonFrame fits the view to each box in turn, so when they
// can't all fit, a later one wins. A resting hand therefore goes first and a working hand last,
// after the player and the ball.
std::vector<SightBox> lesson_sights(rt::World& w) {
    std::vector<SightBox> out;
    obj_Guide* g = guide_of(w);
    if (g && g->resting) out.push_back(sprite_box(*g));
    match::obj_Ball* b = match::ball_of(w);
    if (players::par_RugbyPlayer* c = players::ball_carrier(w)) {
        out.push_back(sprite_box(*c));
    } else if (b) {
        // The receiver: whoever stands nearest where the loose ball is going.
        const double reach = 3 * game::state_of(*b).spacing;
        players::par_RugbyPlayer* near = nullptr;
        // Starting from the reach of three spacings leaves out anyone farther away, so a ball
        // heading into empty field adds no receiver. A player at exactly that distance still
        // counts.
        double best = reach;
        for (players::par_RugbyPlayer* p : w.all<players::par_RugbyPlayer>()) {
            const double d = std::hypot(p->x - b->TargetX, p->y - b->TargetY);
            if (d <= best) best = d, near = p;
        }
        if (near) out.push_back(sprite_box(*near));
    }
    if (b && b->image) {
        SightBox ball = sprite_box(*b->image);
        // A high kick climbs over the stands, which no view shows.
        const double over = std::max(0.0, -ball.y0);
        // Slides the whole box down until its top is at 0 and keeps its height: a ball spanning
        // -40 to -20 is framed as 0 to 20.
        ball.y0 += over;
        ball.y1 += over;
        out.push_back(ball);
    }
    if (g && !g->resting) out.push_back(sprite_box(*g));
    return out;
}

void setup_howto_scene(rt::SceneDef& def) {
    def.place = [](rt::World& w) {
        w.create<obj_Guide>(w.scene_width() / 2.0, w.scene_height() / 2.0);
        w.create<obj_GuideHUD>(0, 0);
    };
    // Neutral values for a scene without a lesson. When the level has one,
    // obj_Guide::on_scene_start writes that row's possession and state.
    def.creation_code = [](rt::World& w) {
        game::GameState& s = game::game_of(w).state;
        s.InPossession = 0;
        s.TackleCount = 0;
        s.MatchState = game::MatchState::TackleReset;
    };
}

// --- obj_Guide ---------------------------------------------------------------------

void obj_Guide::on_create() {
    par_P1Controller::on_create();
    sprite = world->assets.sprite("spr_GuideHand");
    // The picture does not animate by itself, because its frame number serves as the hand's state:
    // frame 2 is the press that on_end_update and on_draw test for.
    frame_speed = 0;
    frame = 0;
    depth = -3.0 * world->scene_height();
    TargetX = x;
    TargetY = y;
    animation = kTlgIdle;
    DrawTrail = 0;
}

void obj_Guide::on_scene_start() {
    game::GameState& s = game::state_of(*this);
    // As in the drills: the lesson's camera comes too late to silence the scene.
    world->audio.stop_all();
    timer[kTimerOpen] = 1;
    s.P2TeamID = 16;
    // Remembers the team in use before the first lesson replaces it. A negative value means none
    // is stored, so going from lesson to lesson does not overwrite it with a lesson's team.
    if (s.TeamBeforeTutorial < 0) s.TeamBeforeTutorial = s.P1TeamID;
    const Lesson* l = lesson_of(s.Level);
    if (l) {
        s.P1TeamID = l->p1_team;
        match::init_field(*world);
        s.goal = l->goal;
        // Must come before set_up_lesson, which reads InPossession for the ball's height.
        s.InPossession = l->possession ? 1 : 0;
        s.MatchState = l->state;
        set_up_lesson(*world, s, s.Level);
        // Runs after the players exist and before the hand is placed, so that the hand waits at
        // the ball's final position.
        ball_to_carrier(*world);
        // Until its first step places it, the hand waits by the ball, in the lesson's view.
        if (match::obj_Ball* b = match::ball_of(*world)) place_at(b->x, b->y);
        world->create<obj_LessonFrame>(x, y);
        animation = l->demonstration;
    } else {
        s.MatchState = game::MatchState::TackleReset;
        animation = kTlgIdle;
    }
    // Asks on_end_update to start the timeline of the animation chosen above.
    animation_change = 1;
}

void obj_Guide::on_timer(int n) {
    if (n == kTimerOpen) match::open_input(*world);
}

void obj_Guide::on_update() {
    const double dX = TargetX - x, dY = TargetY - y;
    const double dS = std::hypot(dX, dY);
    // dT is the number of frames left at HandSpeed pixels a second: 300 pixels at 600 a second and
    // 60 fps take 30 frames, so each axis moves a thirtieth of its gap. A HandSpeed of 0 gives 1,
    // which means arriving at once. At the target dT is 0, but both gaps are 0 too and the
    // divisions are skipped.
    const double dT = HandSpeed == 0 ? 1 : dS / (HandSpeed / world->fps());
    if (dX != 0) {
        const double step = dX / dT;
        // A step as long as the gap or longer lands exactly on the target, so the hand can't
        // overshoot and swing back.
        x = std::fabs(step) < std::fabs(dX) ? x + step : TargetX;
    }
    if (dY != 0) {
        const double step = dY / dT;
        y = std::fabs(step) < std::fabs(dY) ? y + step : TargetY;
    }
}

void obj_Guide::on_end_update() {
    if (animation_change == 1) {
        step = -1;
        timeline_start(guide_timeline(animation), true);
        animation_change = 0;
    }
    // Tested before a point is added, so a released hand leaves no last point behind. A swipe
    // needs the hand on frame 2 by this moment, or its trail ends at once.
    if (DrawTrail == 1 && int(frame) != 2) {
        trail.clear();
        DrawTrail = 0;
    }
    if (DrawTrail == 1) trail.add(float(x), float(y));
    // Resting means a press followed by a return to frame 0; other frames leave both flags alone.
    // It lasts until place_at clears it, and it decides the hand's rank in lesson_sights.
    if (int(frame) == 2) pressed = true;
    else if (pressed && int(frame) == 0) resting = true;
}

// The release position is ignored: letting go anywhere leaves for the modes scene.
void obj_Guide::on_pointer_release(double, double) {
    world->goto_scene(game::scene_index(*world, game::scene::kModes));
}

void obj_Guide::on_draw(rt::Renderer& r) {
    if (int(frame) == 2) {
        r.ellipse(float(x - 32), float(y - 16), float(x + 32), float(y + 16), rt::kWhite, 1.0f, false);
        if (DrawTrail == 1) trail.draw(r, 16, rt::kWhite, 0.5f);
    }
    draw_self(r);
}

void obj_Guide::place_at(double px, double py) {
    // Its whole picture stays on the field, where a view can show it.
    const SightBox b = sprite_box(*this);
    const double left = b.x0 - x, top = b.y0 - y, right = b.x1 - x, bottom = b.y1 - y;
    // With a picture reaching 20 left and 30 right of x in a scene 1000 wide, px is held between
    // 20 and 970. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    px = std::clamp(px, -left, std::max(-left, world->scene_width() - right));
    py = std::clamp(py, -top, std::max(-top, world->scene_height() - bottom));
    // The target moves along with the hand, otherwise on_update would carry it back towards the
    // old one.
    x = TargetX = px;
    y = TargetY = py;
    resting = pressed = false;
}

// --- obj_LessonFrame ---------------------------------------------------------------

namespace {

// Moves the centre (cx, cy) of a w x h view the least that puts the box
// inside it with `room` to spare, `top` above it (less where the box is too
// big for that).
void keep_in(double& cx, double& cy, double w, double h, const SightBox& b, double room, double top) {
    auto axis = [](double& c, double half, double lo, double hi, double before, double after) {
        // Margins shrink together to fit the spare length: a view of 200 round a box of 160 with
        // margins of 40 has 40 spare, so each becomes 20. When both margins are 0 the quotient is
        // infinite or NaN, and std::min with 1.0 as its first argument still gives 1.
        const double spare = std::max(0.0, 2 * half - (hi - lo)), k = std::min(1.0, spare / (before + after));
        before *= k;
        after *= k;
        if (lo - before < c - half) c = lo - before + half;
        // Tested last, so when the box is longer than the view its right or bottom end is the one
        // that stays visible.
        if (hi + after > c + half) c = hi + after - half;
    };
    axis(cx, w / 2, b.x0, b.x1, room, room);
    axis(cy, h / 2, b.y0, b.y1, top, room);
}

}  // namespace

void obj_LessonFrame::on_end_update() {
    rt::World& w = *world;
    match::obj_Camera* cam = w.first<match::obj_Camera>();
    match::obj_Ball* b = match::ball_of(w);
    if (!cam || !b || !b->image) return;
    cam->steered = true;
    const rt::World::Box box = w.visible_box();
    const double vw = box.w, vh = box.h;
    const double W = w.scene_width(), H = w.scene_height();
    auto in_scene = [&](double& cx, double& cy) {
        // If the view is larger than the scene both bounds become half the view, which pins the
        // view's left or top edge to 0.
        cx = std::clamp(cx, vw / 2, std::max(vw / 2, W - vw / 2));
        cy = std::clamp(cy, vh / 2, std::max(vh / 2, H - vh / 2));
    };
    const game::GameState& s = game::state_of(*this);
    const std::vector<SightBox> sights = lesson_sights(w);
    // Aim as the match camera does, with room round every sight.
    double tx = b->x + s.goal * 2 * s.spacing, ty = (2 * b->y + b->image->y) / 3;
    // The captions' band across the view's top is room the sights keep clear of too.
    for (const SightBox& sb : sights)
        keep_in(tx, ty, vw, vh, sb, kEase, obj_GuideHUD::kBandMiddle + obj_GuideHUD::kBandHalf + kEase / 4);
    // Applied after the sights, so the scene's edge takes precedence over their margins.
    in_scene(tx, ty);
    cam->TargetX = tx;
    cam->TargetY = ty;
    // Covers an eighth of the remaining distance each frame: 80 pixels away moves 10, and the next
    // frame 8.75.
    double cx = cam->x + (tx - cam->x) / 8, cy = cam->y + (ty - cam->y) / 8;
    // However the glide lags, every sight is in view this frame.
    for (const SightBox& sb : sights) keep_in(cx, cy, vw, vh, sb, 0, 0);
    in_scene(cx, cy);
    cam->x = cx;
    cam->y = cy;
    // The resting hand rides along at the view's edge rather than be left behind.
    if (obj_Guide* g = guide_of(w); g && g->resting) {
        const SightBox hb = sprite_box(*g);
        const double left = cx - vw / 2, top = cy - vh / 2;
        // The hand moves just far enough to be inside: with the view's left edge at 200 and the
        // picture starting at 180, dx is 20. A hand already in view gets 0.
        const double dx = std::clamp(hb.x0, left, left + vw - (hb.x1 - hb.x0)) - hb.x0;
        const double dy = std::clamp(hb.y0, top, top + vh - (hb.y1 - hb.y0)) - hb.y0;
        g->x += dx;
        g->y += dy;
        // Shifting the target by the same amount keeps on_update from pulling the hand back out of
        // the view.
        g->TargetX += dx;
        g->TargetY += dy;
    }
}

// Only sets the goal, relative to where the hand is now; on_update then moves it at HandSpeed
// while on_end_update collects the trail.
void obj_Guide::swipe(double dx, double dy) {
    trail.clear();
    DrawTrail = 1;
    TargetX = x + dx;
    TargetY = y + dy;
    effects::play_sound(*world, art::snd_swipe);
}

std::string obj_Guide::demonstration_name() const {
    const rt::Timeline* tl = guide_timeline(animation);
    return tl ? tl->name : std::string();
}

// --- obj_GuideHUD ------------------------------------------------------------------

void obj_GuideHUD::on_create() { depth = -2.0 * world->scene_height(); }

// The captions are looked up once here, so a change of level during the scene would not alter
// them.
void obj_GuideHUD::on_scene_start() {
    const game::GameState& s = game::state_of(*this);
    ActionText = lesson_action_text(s, s.Level);
    InputText = lesson_input_text(s, s.Level);
}

void obj_GuideHUD::on_scene_end() { world->audio.stop_all(); }

void obj_GuideHUD::on_draw_background(rt::Renderer& r) {
    // The field is picked on the first draw, while bg_Field is negative, and kept so that later
    // frames show the same one.
    if (bg_Field < 0) bg_Field = match::select_field(*world);
    rt::BackgroundId id = world->assets.background("bg_" + std::to_string(bg_Field));
    if (id != rt::kNone) r.background(id, 0, 0);
}

void obj_GuideHUD::on_draw(rt::Renderer& r) {
    // Everything is measured from the visible box, so the captions stay fixed on the screen while
    // the camera moves.
    const rt::World::Box box = world->visible_box();
    const double x0 = box.x, y0 = box.y, w = box.w;
    const double cx = x0 + w / 2, line = y0 + kBandMiddle;
    r.rect(float(cx - 64), float(line - kBandHalf), float(x0 + w), float(line + kBandHalf), rt::kBlack, 0.3f, false);
    const rt::FontId bebas = world->assets.font("fnt_Bebas");
    // In a view 960 wide starting at 0, the text begins at 430 and has 514 pixels before the
    // 16-pixel right margin. A text 600 wide is then scaled to about 0.86.
    const double left = cx - 50, room = x0 + w - 16 - left;
    // A caption longer than the band is drawn smaller rather than cut off.
    auto caption = [&](const std::string& text, rt::Color c, rt::VAlign va) {
        if (text.empty()) return;
        rt::TextDraw t;
        t.font = bebas;
        t.x = float(left);
        t.y = float(line);
        t.text = text;
        t.color = c;
        t.halign = rt::HAlign::Left;
        t.valign = va;
        t.outline = 4;
        const float width = r.text_width(bebas, text);
        if (width > room && width > 0) t.scale = float(room / width);
        r.text(t);
    };
    // Both captions hang on the band's middle line, the action text sitting above it and the input
    // text below.
    caption(ActionText, rt::kYellow, rt::VAlign::Bottom);
    caption(InputText, rt::kWhite, rt::VAlign::Top);
}

}  // namespace training
