/*
 * Builds the options, first language choice and rating scenes, and handles what their items do
 * when pressed or released. build_option_scene creates and places the items for one scene number;
 * after that a press on a setting writes straight into the shared game state, and the entry then
 * shows the new value. Captions are read by row in the current language, so the state has to
 * change before they are read again. The rating blocks open a prompt, which keeps the link until
 * it is answered and then asks the menu controller for the next scene.
 */
#include "screens/options.h"

#include <cstdio>

#include "game/game.h"
#include "game/saves.h"
#include "game/scenes.h"
#include "runtime/files.h"
#include "runtime/world.h"

namespace screens {

namespace {

// A \x escape takes in as many hex digits as follow it. Here \xB1 ends at the o; a name with a
// letter from a to f in that place would need its literal split.
const char* const kLanguageNames[5] = {"English", "Fran\u00e7ais", "Italiano", "Espa\xC3\xB1ol", "Afrikaans"};

// Returns a reference to static strings, so it stays valid after the call. An index outside 0 to 4
// gives the shared empty string.
const std::string& language_name(int lang) {
    static const std::string names[5] = {kLanguageNames[0], kLanguageNames[1], kLanguageNames[2], kLanguageNames[3],
                                         kLanguageNames[4]};
    static const std::string none;
    return lang >= 0 && lang < 5 ? names[lang] : none;
}

// The panel is 450 wide and starts 64 left of the entry's x, where the flag is placed. An index
// out of range shows flag 0 but no name, so callers that may hold an unset language pass it
// through shown_language first.
void draw_language(par_EntryLook& e, rt::Renderer& r, int lang) {
    panel(r, e.x - 64, e.y - e.half_height, e.x + 386, e.y + e.half_height);
    rt::SpriteDraw d;
    d.sprite = e.world->assets.sprite("spr_LanguageFlags");
    d.frame = lang < 0 || lang > 4 ? 0 : lang;
    d.x = float(e.x);
    d.y = float(e.y);
    if (d.sprite != rt::kNone) r.sprite(d);
    r.text(caption(*e.world, language_name(lang), float(e.x + 66), float(e.y), rt::HAlign::Left, rt::VAlign::Middle));
}

}  // namespace

// --- links -----------------------------------------------------------------------------

std::string url_encode(const std::string& value) {
    std::string o;
    // Works byte by byte, so a UTF-8 letter becomes several escapes: the bytes C3 A9 give %C3%A9,
    // and a space gives %20. The unsigned type matters, since a negative char would be widened and
    // print more than two hex digits.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            o += char(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            o += buf;
        }
    }
    return o;
}

std::string suggestion_page(int language) {
    static const char* kPages[5] = {"suggestion.html", "suggestion_FR.html", "suggestion_IT.html", "suggestion_ES.html",
                                    "suggestion_AF.html"};
    // A language not chosen yet, or out of range, gets the first page.
    return language >= 0 && language < 5 ? kPages[language] : kPages[0];
}

std::string social_link(const game::Links& l, const std::string& type, const std::string& share_text) {
    if (type == "Instagram") return l.instagram;
    if (type == "YouTube") return l.youtube;
    // Each value is encoded on its own, so an & or # inside the share text cannot end its
    // parameter early.
    if (type == "Twitter")
        return l.twitter_compose + "?text=" + url_encode(share_text) + "&url=" + url_encode(l.website) +
               "&hashtags=" + url_encode(l.tag) + "&via=" + url_encode(l.account);
    // Facebook is also the answer for a type that matches none of the names above.
    return l.facebook;
}

// The platform name is ignored: one store link serves all callers.
std::string store_link(const game::Links& l, const std::string&) { return l.store; }

// --- option entries ------------------------------------------------------------------------

void obj_Language::on_create() { frame_speed = 0; }

namespace {
// Before any language is chosen every text shows in English, and so does the entry.
int shown_language(const game::GameState& s) { return s.language >= 0 && s.language <= 4 ? s.language : 0; }
}  // namespace

std::string obj_Language::shown_caption() const {
    // state_of takes a non-const entity, hence the cast; the state is only read here.
    return language_name(shown_language(game::state_of(const_cast<obj_Language&>(*this))));
}

void obj_Language::on_item_press() {
    game::GameState& s = state();
    // Steps from the language shown, not the stored one: 4 wraps to 0, and an unset language,
    // shown as 0, goes to 1 on the first press.
    s.language = (shown_language(s) + 1) % 5;
    world->each<par_OptionItems>([](par_OptionItems& o) { o.reread_caption(); });
}

void obj_Language::on_draw(rt::Renderer& r) { draw_language(*this, r, shown_language(state())); }

void obj_Difficulty::on_create() {
    sprite = world->assets.sprite("spr_OptionIcons");
    frame_speed = 0;
    // Row and icon come from the same value and must change together: difficulty 1 gives row 109
    // and frame 5.
    index = kDifficultyRow + game::difficulty_of(state());
    frame = 4 + game::difficulty_of(state());
}

std::string obj_Difficulty::shown_caption() const {
    const game::GameState& s = game::state_of(const_cast<obj_Difficulty&>(*this));
    return s.text(kDifficultyRow + game::difficulty_of(s));
}

void obj_Difficulty::on_item_press() {
    game::GameState& s = state();
    game::toggle_difficulty(s);
    // The index has to be updated before reread_caption, which looks the text up by it.
    index = kDifficultyRow + s.difficulty;
    frame = 4 + s.difficulty;
    reread_caption();
}

void obj_Difficulty::on_draw(rt::Renderer& r) { draw_entry(r, shown_caption()); }

bool par_SoundSwitch::on() const { return value(game::state_of(const_cast<par_SoundSwitch&>(*this))) != 0; }

// Sets row and icon from the stored value, both at creation and after a press. Music on gives row
// 139 and frame 6; music off gives row 140 and frame 7.
void par_SoundSwitch::show() {
    index = on_row() + (on() ? 0 : 1);
    frame = on() ? on_frame() : off_frame();
}

void par_SoundSwitch::on_create() {
    sprite = world->assets.sprite("spr_OptionIcons");
    frame_speed = 0;
    show();
}

std::string par_SoundSwitch::shown_caption() const {
    return game::state_of(const_cast<par_SoundSwitch&>(*this)).text(on_row() + (on() ? 0 : 1));
}

void par_SoundSwitch::on_item_press() {
    game::Game& g = game::game_of(*this);
    // This is a reference into the game state, so the flip below changes the setting itself. It
    // has to come before apply_sound_switches and show, which work from the new value.
    int& v = value(g.state);
    v = v ? 0 : 1;
    game::apply_sound_switches(g);
    show();
    reread_caption();
}

void par_SoundSwitch::on_draw(rt::Renderer& r) { draw_entry(r, shown_caption()); }

// These two overrides pick the field that the shared switch code reads and writes; on() counts any
// value but 0 as on.
int& obj_MusicSwitch::value(game::GameState& s) const { return s.music; }
int& obj_SoundsSwitch::value(game::GameState& s) const { return s.sounds; }

void obj_SocialMediaButton::on_create() {
    sprite = world->assets.sprite("spr_SocialIcons");
    frame_speed = 0;
}

void obj_SocialMediaButton::on_item_release() {
    game::Game& g = game::game_of(*this);
    // Row 50 is the share text, which social_link uses for Twitter alone. Without a platform the
    // release does nothing.
    if (g.platform) g.platform->open_url(social_link(game::links_of(g), type, g.state.text(50)));
}

void obj_SocialMediaButton::on_draw(rt::Renderer& r) {
    // Chosen at drawing time because type is assigned after the entry is created; in on_create it
    // would still be the default.
    frame = type == "Instagram" ? 1 : type == "Twitter" ? 3 : type == "YouTube" ? 4 : 0;
    draw_entry(r, type);
}

void obj_SetupLanguage::on_create() { frame_speed = 0; }

// For these entries index is the language number, 0 to 4, not a text row.
std::string obj_SetupLanguage::shown_caption() const { return language_name(index); }

void obj_SetupLanguage::on_item_press() {
    game::Game& g = game::game_of(*this);
    // The choice is stored and saved on the press, so the release handler has only the scene
    // change left to ask for.
    g.state.language = index;
    game::save_options(g);
}

void obj_SetupLanguage::on_item_release() {
    if (obj_Menu* m = menu()) m->request(game::scene::kModes, +1);
}

void obj_SetupLanguage::on_draw(rt::Renderer& r) { draw_language(*this, r, index); }

// --- the rating request ----------------------------------------------------------------------

void par_RatingBlock::act() {
    // One prompt at a time: a press while one is up is dropped.
    if (world->first<obj_RatingPrompt>()) return;
    auto* p = world->create<obj_RatingPrompt>(world->scene().width / 2.0, world->scene().height / 2.0);
    // Filled in after creation, which is early enough because the prompt reads them only when it
    // draws or is answered.
    p->question = question_row();
    p->url = link();
}

void obj_RequestRating::act() {
    // Tested here as well as in the base, so that a press under an open prompt does not save the
    // options again.
    if (world->first<obj_RatingPrompt>()) return;
    game::Game& g = game::game_of(*this);
    // Set before the question is answered, so a "no" counts too, and the role call then goes on to
    // the credits instead of asking again.
    g.state.rated = 1;
    game::save_options(g);
    par_RatingBlock::act();
}

std::string obj_RequestRating::link() {
    game::Game& g = game::game_of(*this);
    return store_link(game::links_of(g), g.platform ? g.platform->identity() : "");
}

void obj_RequestRating::on_draw(rt::Renderer& r) {
    par_BlockLook::on_draw(r);
    r.text(caption(*world, state().text(101), float(x - 15), float(y - 170), rt::HAlign::Center, rt::VAlign::Middle));
}

std::string obj_Suggestion::link() {
    std::string site = game::links_of(game::game_of(*this)).website;
    // Adds the slash only where it is missing. The empty test must come first, since back() on an
    // empty string is undefined.
    if (!site.empty() && site.back() != '/') site += '/';
    return site + suggestion_page(state().language);
}

void obj_RatingPrompt::on_create() {
    depth = -1e5;
    // It rests where it is made, and slides out from there with the scene.
    TargetX = x;
    TargetY = y;
    for (int i = 0; i < 2; ++i) {
        // The answers sit 150 either side of the centre. With areas 240 wide that leaves a gap of
        // 60 between them.
        auto* a = world->create<obj_PromptAnswer>(x + (i == 0 ? -150 : 150), y + 60);
        // Targets start at 0 and items ease toward them, so without these two lines the answers
        // would drift to the scene's corner.
        a->TargetX = a->x;
        a->TargetY = a->y;
        a->yes = i == 0;
        a->index = i == 0 ? 106 : 107;
        a->text = state().text(a->index);
        a->prompt = this;
        // One less than the prompt's depth, to keep the answers in front of its veil and panel.
        a->depth = depth - 1;
    }
}

void obj_RatingPrompt::answer(bool yes) {
    // The first answer counts. A second tap during the slide out would open the link again and
    // restart the transition.
    if (answered) return;
    answered = true;
    game::Game& g = game::game_of(*this);
    if (yes && g.platform) g.platform->open_url(url);
    if (obj_Menu* m = menu()) m->request(game::scene::kModes, +1);
}

void obj_RatingPrompt::on_draw(rt::Renderer& r) {
    // The veil stays put while the panel slides out with everything else.
    r.rect(0, 0, float(world->scene().width), float(world->scene().height), rt::kBlack, 0.5f, false);
    panel(r, x - 380, y - 140, x + 380, y + 130);
    // The panel is 760 by 270; the frame's rectangle lies one unit outside it on each side.
    frame_around(r, {x - 381, y - 141, 762, 272}, 3, rt::Color(0xFF7300));
    rt::TextDraw q = caption(*world, state().text(question), float(x), float(y - 60), rt::HAlign::Center,
                             rt::VAlign::Middle);
    // Leaves 20 free at both sides of the 760 wide panel.
    fit(*world, q, 720);
    r.text(q);
}

void obj_PromptAnswer::on_item_release() {
    if (prompt) prompt->answer(yes);
}

void obj_PromptAnswer::on_draw(rt::Renderer& r) {
    // Painted from the same rectangle that takes presses, so the two cannot drift apart.
    const Rect a = area();
    r.rect(float(a.x), float(a.y), float(a.x + a.w), float(a.y + a.h), yes ? rt::Color(0xFF7300) : rt::Color(0x404040),
           1, false);
    r.text(caption(*world, text, float(x), float(y), rt::HAlign::Center, rt::VAlign::Middle));
}

// --- scenes ------------------------------------------------------------------------------------

void build_option_scene(rt::World& w, int number) {
    game::GameState& s = game::game_of(w).state;
    // Sets position and target alike, so the item rests where it is put instead of easing toward
    // 0, 0. It returns the pointer with its own type, which lets callers set fields in the same
    // statement.
    auto place = [&](auto* e, double X, double Y) {
        e->x = e->TargetX = design_x(w, X);
        e->y = e->TargetY = design_y(w, Y);
        return e;
    };
    if (number == game::scene::kOptions) {
        // Two columns of five entries over the grid's top two rows (y 60 to
        // 590), each column as wide as a block above the back button.
        constexpr double kLeftX = 199, kRightX = 679, kTop = 105, kPitch = 110;
        // Rows 0 to 4 come out at y 105, 215, 325, 435 and 545.
        auto row_y = [&](int i) { return kTop + kPitch * i; };
        place(w.create<obj_Language>(0, 0), kLeftX, row_y(0));
        place(w.create<obj_Difficulty>(0, 0), kLeftX, row_y(1));
        place(w.create<obj_MusicSwitch>(0, 0), kLeftX, row_y(2));
        place(w.create<obj_SoundsSwitch>(0, 0), kLeftX, row_y(3));
        auto* credits = place(w.create<obj_OptionButton>(0, 0), kLeftX, row_y(4));
        credits->text_index = credits->index = 44;
        credits->TargetR = game::scene::kCredits;
        credits->sprite = w.assets.sprite("spr_OptionIcons");
        credits->frame = 0;
        credits->frame_speed = 0;
        const char* kTypes[4] = {"Facebook", "Twitter", "Instagram", "YouTube"};
        for (int i = 0; i < 4; ++i) place(w.create<obj_SocialMediaButton>(0, 0), kRightX, row_y(i))->type = kTypes[i];
        auto* quit = place(w.create<obj_OptionButton>(0, 0), kRightX, row_y(4));
        quit->text_index = quit->index = 57;
        quit->TargetR = 0;
        quit->sprite = w.assets.sprite("spr_OptionIcons");
        quit->frame = 2;
        quit->frame_speed = 0;
        // Must follow the index assignments above, because captions are looked up by index.
        w.each<par_OptionItems>([](par_OptionItems& o) { o.reread_caption(); });
        Rect r = slot_rect(Slot::BottomLeft);
        // A block is placed by its slot's top left corner and takes the slot's full size.
        auto* b = place(w.create<obj_BackButton>(0, 0), r.x, r.y);
        b->width = r.w;
        b->height = r.h;
        b->TargetR = game::scene::kModes;
    } else if (number == game::scene::kLanguageSelect) {
        // Rows run from y 120 to 680, which puts the middle one at 400, half the design height.
        for (int lang = 0; lang < 5; ++lang)
            place(w.create<obj_SetupLanguage>(0, 0), 439, 120 + 140 * lang)->index = lang;
    } else if (number == game::scene::kRequestRating) {
        for (int i = 0; i < 2; ++i) {
            Rect r = slot_rect(i == 0 ? Slot::MiddleLeft : Slot::MiddleRight);
            // The casts give both branches of the conditional one common pointer type.
            par_RatingBlock* b = i == 0 ? static_cast<par_RatingBlock*>(w.create<obj_Suggestion>(0, 0))
                                        : static_cast<par_RatingBlock*>(w.create<obj_RequestRating>(0, 0));
            place(b, r.x, r.y);
            b->width = r.w;
            b->height = r.h;
            b->index = i == 0 ? 103 : 102;
            b->text = s.text(b->index);
        }
    }
}

}  // namespace screens
