/*
 * Draws the menu's blocks, list entries, title and opening splash, and answers presses on them.
 * Releasing a block lights it and calls act(), which asks the scene's menu object for the next
 * scene; where there is no menu object, no request is made. Continue loads into a separate state
 * and copies it to the shared game state only if no complaint was gathered. The opening splash
 * bypasses the menu object and changes scene itself.
 */
#include "screens/buttons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "competitions/schedule.h"
#include "game/game.h"
#include "game/saves.h"
#include "game/scenes.h"

namespace screens {

namespace {

// Gathers what a load complains about, so a damaged file can be refused
// and told in one line.
class ComplaintCollector : public rt::Files {
public:
    explicit ComplaintCollector(rt::Files& inner) : inner_(inner) { quiet = inner.quiet; }
    std::optional<std::string> read(const std::string& n) override { return inner_.read(n); }
    Found read_bounded(const std::string& n, std::size_t max_bytes, Layer layer = Layer::Any) override {
        return inner_.read_bounded(n, max_bytes, layer);
    }
    bool write(const std::string& n, const std::string& c) override { return inner_.write(n, c); }
    bool exists(const std::string& n) override { return inner_.exists(n); }
    bool remove(const std::string& n) override { return inner_.remove(n); }
    // Held back from the wrapped files' log and kept in order of arrival; an empty list is what
    // Continue takes for a good load.
    void log(const std::string& line) override { complaints.push_back(line); }
    std::vector<std::string> complaints;

private:
    rt::Files& inner_;
};

}  // namespace

// --- block look -------------------------------------------------------------------

void par_BlockLook::on_draw(rt::Renderer& r) {
    const Rect a = area();
    if (!show_block) {
        panel(r, a.x, a.y, a.x + a.w, a.y + a.h);
    } else {
        frame_around(r, {a.x - 1, a.y - 1, a.w + 2, a.h + 2}, 4, rt::kWhite);
        rt::SpriteId lit = world->assets.sprite("spr_MenuBlock");
        if (lit != rt::kNone) {
            const rt::SpriteDef* def = world->assets.sprite_def(lit);
            rt::SpriteDraw d;
            d.sprite = lit;
            d.x = float(a.x);
            d.y = float(a.y);
            d.xscale = float(a.w / def->w);
            d.yscale = float(a.h / def->h);
            r.sprite(d);
        } else {
            r.rect(float(a.x), float(a.y), float(a.x + a.w), float(a.y + a.h), 0xFF7300, 0.8f, false);
        }
    }
    draw_picture(r);
    if (draw_score) {
        rt::TextDraw t = caption(*world, score_text, float(a.x + a.w - 20), float(a.y + a.h - 10), rt::HAlign::Right,
                                 rt::VAlign::Bottom);
        t.color = 0xFFFF00;
        r.text(t);
    }
    rt::TextDraw t = caption_right ? caption(*world, shown_caption(), float(a.x + a.w - 10), float(a.y + 10),
                                             rt::HAlign::Right, rt::VAlign::Top)
                                   : caption(*world, shown_caption(), float(a.x + 10), float(a.y + 10),
                                             rt::HAlign::Left, rt::VAlign::Top);
    fit(*world, t, float(a.w - 20));
    r.text(t);
}

void par_BlockLook::draw_picture(rt::Renderer& r) const {
    const Rect a = area();
    // Under the caption's line (two for the tournaments' titles), inside the block.
    const double lines = shown_caption().find('#') != std::string::npos ? 2 : 1;
    const double top = a.y + 14 + 40 * lines, bottom = a.y + a.h - 12;
    if (!flag_teams.empty()) {
        const rt::SpriteId flags = world->assets.sprite("spr_Flags");
        const rt::SpriteDef* def = world->assets.sprite_def(flags);
        if (!def) return;
        // As many rows as it takes to keep each flag at least a third of its size.
        const int n = int(flag_teams.size());
        // Rounded up, so the first row is the fuller: 9 flags give two rows, of 5 and 4, while 8
        // still share one row.
        const int rows = n > 8 ? 2 : 1, per_row = (n + rows - 1) / rows;
        const double gap = 8, room_w = a.w - 40, room_h = bottom - top;
        // The gaps are taken off before dividing because they are not scaled. The 1.0 keeps flags
        // from being enlarged when there is room to spare.
        const double s = std::min(
            {1.0, (room_w - gap * (per_row - 1)) / (per_row * def->w), (room_h - gap * (rows - 1)) / (rows * def->h)});
        const double fw = def->w * s, fh = def->h * s;
        const double y0 = top + (room_h - rows * fh - (rows - 1) * gap) / 2;
        for (int i = 0; i < n; ++i) {
            const int row = i / per_row, col = i % per_row;
            const int in_row = std::min(per_row, n - row * per_row);
            const double x0 = a.x + (a.w - in_row * fw - (in_row - 1) * gap) / 2;
            rt::SpriteDraw d;
            d.sprite = flags;
            d.frame = flag_teams[size_t(i)];
            d.xscale = d.yscale = float(s);
            d.x = float(x0 + col * (fw + gap) + def->ox * s);
            d.y = float(y0 + row * (fh + gap) + def->oy * s);
            r.sprite(d);
        }
        return;
    }
    if (picture < 0) return;
    const rt::SpriteId id = world->assets.sprite("spr_BlockPictures");
    const rt::SpriteDef* def = world->assets.sprite_def(id);
    if (!def) return;
    rt::SpriteDraw d;
    d.sprite = id;
    d.frame = picture;
    if (a.h >= 200) {
        // A large block: the picture fills the room under the caption, in the middle.
        const double s = std::min(1.25, (bottom - top) / def->h);
        d.xscale = d.yscale = float(s);
        d.x = float(a.x + (a.w - def->w * s) / 2);
        d.y = float(bottom - def->h * s);
    } else {
        // A small one has room only at its right end, clear of the caption.
        const rt::TextDraw t = caption(*world, shown_caption(), 0, 0, rt::HAlign::Left, rt::VAlign::Top);
        // Keeps 12 at the right end, 10 before the caption and 12 between caption and picture: a
        // block 400 wide with a caption 200 wide leaves 166.
        const double room = a.w - 12 - (10 + r.text_width(t.font, t.text) * t.scale + 12);
        // A caption that leaves no room makes the quotient negative; the 0.0 then shrinks the
        // picture to nothing instead of mirroring it.
        const double s = std::max(0.0, std::min((a.h - 16) / def->h, room / def->w));
        d.xscale = d.yscale = float(s);
        d.x = float(a.x + a.w - 12 - def->w * s);
        d.y = float(a.y + (a.h - def->h * s) / 2);
    }
    r.sprite(d);
}

void par_BlockLook::on_item_release() {
    // Lit before act(), not after, because act() may put the light out again, as a refused
    // Continue does.
    show_block = 1;
    act();
}

void obj_BlockButton::act() {
    state().Level = TargetL;
    if (obj_Menu* m = menu()) m->request(TargetR, +1);
}

void obj_ContinueButton::act() {
    game::GameState& s = game::state_of(*this);
    ComplaintCollector collected(world->files);
    // Without a file the defaults stand: a new Pacific tournament, drawn anew.
    const bool saved = world->files.exists(game::kProgressFile);
    // Read aside: a refused progress leaves the game as it was.
    game::GameState loaded;
    game::load_game(loaded, collected);
    // The opponent left is the one met again, unless a lost first match
    // just sent the player here: that draws anew, as a new start does.
    loaded.KeepSchedule = saved && !s.LostFirstMatch;
    if (saved && collected.complaints.empty()) {
        // A file that reads well may still hold a progress no draw could make,
        // or a team the player could not have entered with.
        game::GameState check = loaded;
        // The check works on a copy, so nothing it alters there reaches the game. The team is
        // tested only once the progress has passed, against the live game's teams table, and its
        // complaint goes through the collector, which makes the test below refuse the load.
        if (competitions::check_progress(check, collected) &&
            !competitions::can_enter(loaded.Tournament, loaded.P1TeamID, s.teams))
            collected.log("the " + std::string(game::competition_name(loaded.Tournament)) +
                          " tournament cannot be entered with team " + std::to_string(loaded.P1TeamID) + " (" +
                          s.teams.cell(loaded.P1TeamID, game::kColCode) + ")");
    }
    if (!collected.complaints.empty()) {
        // A damaged file would start a tournament the player never chose.
        std::string line = "continue refused:";
        // Complaints a and b become "continue refused: a; b", written to the real log and not to
        // the collector.
        for (size_t i = 0; i < collected.complaints.size(); ++i) line += (i ? "; " : " ") + collected.complaints[i];
        world->files.log(line);
        refused = true;
        // Puts out the light that on_item_release set, since no scene change follows.
        show_block = 0;
        return;
    }
    refused = false;
    // Only these fields are taken over, so the rest of the live state, such as the teams table,
    // stays as it was. No field of s is assigned before this point, which is why a refusal can
    // simply return.
    s.Tournament = loaded.Tournament;
    s.Level = loaded.Level;
    s.P1TeamID = loaded.P1TeamID;
    s.Schedule = loaded.Schedule;
    s.KeepSchedule = loaded.KeepSchedule;
    if (obj_Menu* m = menu()) m->request(game::scene::kMatchIntro, +1);
}

void obj_ContinueButton::on_draw(rt::Renderer& r) {
    par_BlockLook::on_draw(r);
    if (!refused) return;
    // The sign: a red cross on the block's left, clear of the captions, and
    // a line saying why.
    const Rect a = area();
    const float cx = float(a.x + 70), cy = float(a.y + a.h / 2 + 10);
    r.line(cx - 30, cy - 30, cx + 30, cy + 30, 10, 0xFF0000, 1);
    r.line(cx - 30, cy + 30, cx + 30, cy - 30, 10, 0xFF0000, 1);
    rt::TextDraw t = caption(*world, state().text(kRefusedText), float(a.x + a.w - 10), float(a.y + a.h - 10),
                             rt::HAlign::Right, rt::VAlign::Bottom);
    t.color = 0xFF4040;
    t.scale *= 0.6f;
    fit(*world, t, float(a.w - 20));
    r.text(t);
}

void obj_BackButton::on_create() {
    index = 40;
    height = 130;
}

std::string obj_BackButton::shown_caption() const {
    return game::state_of(const_cast<obj_BackButton&>(*this)).text(40);
}

void obj_BackButton::act() {
    // Options are saved on leaving their scene, before the request and whether or not a menu
    // object is there to take it.
    if (current_scene_number(*world) == game::scene::kOptions) game::save_options(game::game_of(*this));
    if (obj_Menu* m = menu()) m->request(TargetR, -1);
}

// --- entry look ----------------------------------------------------------------------

void par_EntryLook::draw_entry(rt::Renderer& r, const std::string& label) {
    // The panel is 450 wide, from 64 left of the entry's x to 386 right of it. The caption starts
    // 66 right of x and may take 310, which ends it 10 inside the panel's edge.
    panel(r, x - 64, y - half_height, x + 386, y + half_height);
    rt::TextDraw t = caption(*world, label, float(x + 66), float(y), rt::HAlign::Left, rt::VAlign::Middle);
    fit(*world, t, 310);
    r.text(t);
    draw_self(r);
}

std::string obj_OptionButton::shown_caption() const {
    return game::state_of(const_cast<obj_OptionButton&>(*this)).text(text_index);
}

void obj_OptionButton::on_draw(rt::Renderer& r) { draw_entry(r, shown_caption()); }

void obj_OptionButton::on_item_release() {
    // A target of 0 stands for leaving the game, not for a scene, so it is tested before the menu
    // is asked.
    if (TargetR == 0) {
        leave_game(*world);
        return;
    }
    if (obj_Menu* m = menu()) m->request(TargetR, +1);
}

void leave_game(rt::World& w) {
    game::Game& g = game::game_of(w);
    if (!g.platform) return;
    // What quitting means in a browser page is the page platform's own choice.
    if (g.platform->identity() == "iOS") g.platform->restart();
    else g.platform->quit();
}

// --- the title ----------------------------------------------------------------------------

void obj_Logo::on_create() {
    sprite = world->assets.sprite("spr_Logo");
    frame_speed = 0;
    TargetR = game::scene::kModes;
    TargetS = 1.05;
    // A tenth of full size per second: the logo takes about one second from 0.95 to 1.05, whatever
    // the scene's frame rate.
    size_step = 0.1 / world->fps();
}

void obj_Logo::on_scene_start() {
    par_MenuItems::on_scene_start();
    if (!state().language_chosen()) TargetR = game::scene::kLanguageSelect;
}

void obj_Logo::on_update() {
    par_MenuItems::on_update();
    const double limit = std::fabs(TargetS - 1);
    // TargetS flips between 1.05 and 0.95, but its distance from 1 stays 0.05, so the limits hold.
    // The step is turned before it is added, which brings a scale just past a limit back inside.
    if (xscale < 1 - limit || xscale > 1 + limit) {
        size_step = -size_step;
        TargetS = 2 - TargetS;
    }
    xscale += size_step;
    yscale += size_step;
}

void obj_Logo::on_pointer_release(double, double) {
    if (obj_Menu* m = menu()) m->request(TargetR, +1);
}

void obj_Logo::on_draw(rt::Renderer& r) { draw_self(r); }

void obj_BlinkText::on_create() {
    index = 0;
    lang = 0;
    timer[0] = world->seconds(1.5);
}

void obj_BlinkText::on_scene_start() {
    par_MenuItems::on_scene_start();
    lang = state().language_column();
}

void obj_BlinkText::on_timer(int n) {
    if (n != 0) return;
    if (shown) {
        shown = false;
        // The language moves on as the text goes out, so the change is not seen. Until one is
        // chosen the five columns come round in turn, 4 being followed by 0.
        if (!state().language_chosen()) lang = (lang + 1) % 5;
    } else {
        shown = true;
    }
    // Set again at each firing to keep the blinking going; at 60 frames a second this is 90
    // frames.
    timer[0] = world->seconds(1.5);
}

std::string obj_BlinkText::shown_caption() const {
    return game::state_of(const_cast<obj_BlinkText&>(*this)).menu_text.cell(0, lang);
}

void obj_BlinkText::on_draw(rt::Renderer& r) {
    if (!shown) return;
    rt::TextDraw t = caption(*world, shown_caption(), float(x), float(y), rt::HAlign::Center, rt::VAlign::Middle);
    t.scale = 1.2f;
    r.text(t);
}

// --- the opening -------------------------------------------------------------------------

void obj_LogoSplash::on_scene_start() {
    // Rests where it stands; nothing slides in the opening.
    x = TargetX;
    y = TargetY;
    timer[0] = world->seconds(kSeconds);
}

void obj_LogoSplash::on_timer(int n) {
    if (n == 0) leave();
}

void obj_LogoSplash::on_pointer_release(double, double) { leave(); }

void obj_LogoSplash::leave() {
    // The timer and a tap can come in the same frame, as timers run before the pointer handlers;
    // the flag lets only the first ask for the scene.
    if (leaving) return;
    leaving = true;
    go_to_scene(*world, game::scene::kStartScreen);
}

void obj_LogoSplash::on_draw(rt::Renderer& r) {
    // A ball turning over above the name while the game gets ready.
    rt::SpriteDraw ball;
    ball.sprite = world->assets.sprite("spr_RugbyBall");
    ball.x = float(x);
    ball.y = float(y - 110);
    ball.xscale = ball.yscale = 3;
    // Six degrees a frame gives a full turn in 60 frames: frame 15 stands at -90, and going from
    // -354 back to 0 is one more step of six, so the wrap does not show.
    ball.angle = float(-6 * double(world->frame() % 60));
    if (ball.sprite != rt::kNone) r.sprite(ball);
    rt::TextDraw name = caption(*world, "TRYLINE SEVENS", float(x), float(y), rt::HAlign::Center, rt::VAlign::Bottom);
    name.font = world->assets.font("fnt_Noisy");
    name.color = 0xFF7300;
    r.text(name);
    rt::TextDraw line = caption(*world, "rugby sevens at your fingertips", float(x), float(y + 10), rt::HAlign::Center,
                                rt::VAlign::Top);
    line.outline = 0;
    line.scale = 0.8f;
    r.text(line);
}

}  // namespace screens
