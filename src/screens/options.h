// options.h - the options, the first language choice and the rating request.
//
//   obj_Language           options: press cycles the language 0..4 and every
//                          option item reads its caption again
//   obj_Difficulty         options: press switches Easy and Normal (saved by
//                          the back button with the other options)
//   obj_MusicSwitch,       options: press turns the music, or every other
//   obj_SoundsSwitch       sound, off or on at once (saved as Difficulty is)
//   obj_SocialMediaButton  options: release opens the network's link
//   obj_SetupLanguage      first start: press chooses and saves the language,
//                          release moves on to the mode screen
//   obj_RequestRating      release: rated = 1 and saved, then the prompt
//   obj_Suggestion         release: the prompt; rated is left alone
//   obj_RatingPrompt       the game's own yes/no panel; yes opens the link;
//                          either answer moves on to the mode screen
//
// Links are settings read once from links.ini, shipped with the game
// (game/links.h). Only http and https addresses are ever opened (the
// platform refuses others).
#pragma once
#include <string>

#include "game/links.h"
#include "screens/buttons.h"

namespace rt {
class Files;
}
namespace game {
struct GameState;
}

namespace screens {

// The page of the game's site for a suggestion in this language.
std::string suggestion_page(int language);
// The link a social entry opens; the share text in the current language.
std::string social_link(const game::Links& links, const std::string& type, const std::string& share_text);
std::string store_link(const game::Links& links, const std::string& platform);
// Percent-encodes a query value.
std::string url_encode(const std::string& value);

struct obj_Language : par_EntryLook {
    RT_KIND(obj_Language, par_EntryLook)
    void on_create() override;
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
};

// Captions: row kDifficultyRow + the difficulty ("Difficulty: Easy",
// "Difficulty: Normal"); icon frame 4 + the difficulty.
struct obj_Difficulty : par_EntryLook {
    RT_KIND(obj_Difficulty, par_EntryLook)
    static constexpr int kDifficultyRow = 108;
    void on_create() override;
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
};

// Music and sounds: a press turns the channel off or on at once (saved by
// the back button with the other options). Captions: row on_row() while on,
// the next one while off; icon on_frame() while on, off_frame() while off.
struct par_SoundSwitch : par_EntryLook {
    RT_KIND(par_SoundSwitch, par_EntryLook)
    void on_create() override;
    void on_item_press() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
    bool on() const;
    virtual int& value(game::GameState& s) const = 0;
    virtual int on_row() const = 0;
    virtual int on_frame() const = 0;
    virtual int off_frame() const = 0;

private:
    void show();
};

struct obj_MusicSwitch : par_SoundSwitch {
    RT_KIND(obj_MusicSwitch, par_SoundSwitch)
    int& value(game::GameState& s) const override;
    int on_row() const override { return 139; }
    int on_frame() const override { return 6; }
    int off_frame() const override { return 7; }
};

struct obj_SoundsSwitch : par_SoundSwitch {
    RT_KIND(obj_SoundsSwitch, par_SoundSwitch)
    int& value(game::GameState& s) const override;
    int on_row() const override { return 141; }
    int on_frame() const override { return 3; }
    int off_frame() const override { return 8; }
};

struct obj_SocialMediaButton : par_EntryLook {
    RT_KIND(obj_SocialMediaButton, par_EntryLook)
    std::string type = "Facebook";
    void on_create() override;
    void on_item_release() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override { return type; }
};

struct obj_SetupLanguage : par_EntryLook {
    RT_KIND(obj_SetupLanguage, par_EntryLook)
    void on_create() override;
    void on_item_press() override;
    void on_item_release() override;
    void on_draw(rt::Renderer& r) override;
    std::string shown_caption() const override;
};

struct par_RatingBlock : par_BlockLook {
    RT_KIND(par_RatingBlock, par_BlockLook)
    void act() override;
    virtual int question_row() const = 0;
    virtual std::string link() = 0;
};

struct obj_RequestRating : par_RatingBlock {
    RT_KIND(obj_RequestRating, par_RatingBlock)
    void act() override;
    int question_row() const override { return 104; }
    std::string link() override;
    void on_draw(rt::Renderer& r) override;
};

struct obj_Suggestion : par_RatingBlock {
    RT_KIND(obj_Suggestion, par_RatingBlock)
    int question_row() const override { return 105; }
    std::string link() override;
};

// The prompt: a question and two answers drawn over the scene. While it is
// up, the blocks under it do not answer.
struct obj_RatingPrompt : par_MenuItems {
    RT_KIND(obj_RatingPrompt, par_MenuItems)
    int question = 104;
    std::string url;
    bool answered = false;
    void on_create() override;
    void on_scene_start() override {}
    void on_draw(rt::Renderer& r) override;
    void answer(bool yes);
};

// One answer of the prompt: row 106 (yes) or 107 (no).
struct obj_PromptAnswer : par_MenuItems {
    RT_KIND(obj_PromptAnswer, par_MenuItems)
    bool yes = true;
    obj_RatingPrompt* prompt = nullptr;
    void on_scene_start() override {}
    Rect area() const override { return {x - 120, y - 45, 240, 90}; }
    void on_item_release() override;
    void on_draw(rt::Renderer& r) override;
};

// The items of the options, language choice and rating scenes.
void build_option_scene(rt::World& w, int scene_number);

}  // namespace screens
