// buttons.h - the buttons menu scenes are made of, and the title's logo and prompt.
//
// Block buttons rest with their top-left corner at TargetX, TargetY and are
// width x height. They act on a release over them when the press began on
// them too: a press dragged off, or released over another button, does
// nothing. Before their release they show a dark panel; after it, a white
// frame and their lit image for the rest of the scene.
//
//   obj_BlockButton     caption top-left;  Level = TargetL, forward to TargetR
//   obj_GoToMatch       caption top-right; as the block button
//   obj_ContinueButton  caption top-right; loads the progress, forward to the
//                       match intro (stays, with a sign, if the file is damaged)
//   obj_BackButton      caption "Back"; saves the options in rm_Options only;
//                       back to TargetR
//   obj_OptionButton    entry look around (x, y); TargetR 0 leaves the game
#pragma once
#include <string>
#include <vector>

#include "screens/menu.h"

namespace screens {

struct par_BlockLook : par_MenuItems {
    RT_KIND(par_BlockLook, par_MenuItems)

    int TargetR = 0;
    int TargetL = 0;
    double width = 450, height = 250;
    int show_block = 0;
    int draw_score = 0;
    std::string score_text;
    bool caption_right = false;
    // Under the caption: a frame of spr_BlockPictures (-1 none), or these
    // teams' flags (a tournament's nations).
    int picture = -1;
    std::vector<int> flag_teams;

    Rect area() const override { return {x, y, width, height}; }
    void on_draw(rt::Renderer& r) override;
    void on_item_release() override;
    void draw_picture(rt::Renderer& r) const;
    virtual void act() = 0;
};

struct obj_BlockButton : par_BlockLook {
    RT_KIND(obj_BlockButton, par_BlockLook)
    void act() override;
};

struct obj_GoToMatch : obj_BlockButton {
    RT_KIND(obj_GoToMatch, obj_BlockButton)
    void on_create() override { caption_right = true; }
};

struct obj_ContinueButton : par_BlockLook {
    RT_KIND(obj_ContinueButton, par_BlockLook)
    void on_create() override { caption_right = true; }
    void act() override;
    void on_draw(rt::Renderer& r) override;
    bool refused = false;                     // the saved progress could not be used
    static constexpr int kRefusedText = 110;  // "Saved tournament damaged"
};

struct obj_BackButton : par_BlockLook {
    RT_KIND(obj_BackButton, par_BlockLook)
    void on_create() override;
    void act() override;
    std::string shown_caption() const override;
};

// The entry look: a panel from (x - 64, y - h/2) to (x + 386, y + h/2), the
// caption at (x + 66, y), the icon at (x, y).
struct par_EntryLook : par_OptionItems {
    RT_KIND(par_EntryLook, par_OptionItems)
    double half_height = 45;  // five entries and their gaps fill two rows of the slot grid
    Rect area() const override { return {x - 64, y - half_height, 450, 2 * half_height}; }
    void draw_entry(rt::Renderer& r, const std::string& label);
};

struct obj_OptionButton : par_EntryLook {
    RT_KIND(obj_OptionButton, par_EntryLook)
    int TargetR = 0;
    int text_index = -1;
    std::string shown_caption() const override;
    void on_draw(rt::Renderer& r) override;
    void on_item_release() override;
};

// Leaves the game from the quit entry: a restart on iOS, the end elsewhere.
void leave_game(rt::World& w);

// The title's pulsing logo: a release anywhere in the scene moves on, to the
// language choice while no language is chosen.
struct obj_Logo : par_MenuItems {
    RT_KIND(obj_Logo, par_MenuItems)
    int TargetR = 1;
    double TargetS = 1.05, size_step = 0;
    bool leaving = false;
    void on_create() override;
    void on_scene_start() override;
    void on_update() override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override;
    void tap_point(double& px, double& py) const override {
        px = x;
        py = y;
    }
    std::string shown_caption() const override { return "logo"; }
};

// The title's prompt, 1.5 s on and 1.5 s off; on a first start it shows in
// each language in turn.
struct obj_BlinkText : par_MenuItems {
    RT_KIND(obj_BlinkText, par_MenuItems)
    int lang = 0;
    bool shown = true;
    void on_create() override;
    void on_scene_start() override;
    void on_timer(int n) override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
    void tap_point(double& px, double& py) const override {
        px = x;
        py = y;
    }
};

// The one item of rm_Logo: the game's name, then the title.
struct obj_LogoSplash : par_MenuItems {
    RT_KIND(obj_LogoSplash, par_MenuItems)
    static constexpr double kSeconds = 2;
    bool leaving = false;
    void on_scene_start() override;
    void on_timer(int n) override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override;
    void leave();
};

}  // namespace screens
