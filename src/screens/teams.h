// teams.h - what team selection is made of: flags, team blocks, labels, the map.
//
// Flags and team blocks act on the press, at once. A flag gives its team to
// the side being chosen (the controller's status) unless the other side
// already has it, and appends the code of the chosen team as it now stands
// to the controller's selection_string; a team block makes the flags choose
// its side and empties that string.
#pragma once
#include <string>

#include "screens/menu.h"

namespace screens {

struct obj_FlagButton : par_MenuItems {
    RT_KIND(obj_FlagButton, par_MenuItems)
    int team = 0;  // the image frame is the team row
    void on_create() override;
    Rect area() const override { return {x - 52, y - 36, 104, 72}; }
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override { return {}; }
    std::string short_code() const override;
};

struct par_TeamBlock : par_MenuItems {
    RT_KIND(par_TeamBlock, par_MenuItems)
    double width = 450, height = 250;
    virtual int side() const = 0;  // 1 or 2
    Rect area() const override { return {x, y, width, height}; }
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
};

struct obj_P1TeamBlock : par_TeamBlock {
    RT_KIND(obj_P1TeamBlock, par_TeamBlock)
    int side() const override { return 1; }
};

struct obj_P2TeamBlock : par_TeamBlock {
    RT_KIND(obj_P2TeamBlock, par_TeamBlock)
    int side() const override { return 2; }
};

// A dark panel with a team's short code under its flag.
struct obj_TeamShort : par_MenuItems {
    RT_KIND(obj_TeamShort, par_MenuItems)
    void on_create() override { depth = 10; }
    void on_draw(rt::Renderer& r) override;
};

// A dark panel with a team's full name beside its flag.
struct obj_TeamText : par_MenuItems {
    RT_KIND(obj_TeamText, par_MenuItems)
    void on_create() override { depth = 10; }
    void on_draw(rt::Renderer& r) override;
};

// The map, with a pointer and ball emblem at team 1's home; in the
// challenge selection also team 2's.
struct obj_TournamentBlock : par_MenuItems {
    RT_KIND(obj_TournamentBlock, par_MenuItems)
    void on_create() override;
    void on_scene_start() override;
    void on_draw(rt::Renderer& r) override;
};

// The difficulty where a match is chosen: a press switches Easy and Normal
// and saves it at once, the same option as the options' entry (captions
// row obj_Difficulty::kDifficultyRow + the difficulty, on two lines).
struct obj_MatchDifficulty : par_MenuItems {
    RT_KIND(obj_MatchDifficulty, par_MenuItems)
    static constexpr double kWidth = 225, kHeight = 130;
    Rect area() const override { return {x, y, kWidth, kHeight}; }
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
};

// Gives a team to a side as a flag press does; false when the other side has it.
bool choose_team(rt::World& w, int side, int team);

}  // namespace screens
