// state.h - everything the game keeps across entities and scenes.
//
// One object, owned by the running Game, so a test can build a fresh game.
// Names follow the game's own vocabulary (MatchState, P1TeamID, ...).
#pragma once
#include <array>
#include <map>
#include <string>

#include "game/action.h"
#include "game/competition.h"
#include "game/match_state.h"
#include "game/table.h"

namespace game {

inline constexpr int kDifficultyEasy = 0;
inline constexpr int kDifficultyNormal = 1;

struct GameState {
    // Data tables.
    Table teams, players, menu_text;

    int menu_bg = 0;   // menu background number (0..2)
    int bgm_menu = 0;  // menu music number (0..1)

    // Options.
    int language = 9;  // 0 en, 1 fr, 2 it, 3 es, 4 af; 9 = not chosen
    int commentary = 0;
    int rated = 0;
    int difficulty = 1;  // kDifficultyEasy or kDifficultyNormal (the game as designed)
    int music = 1;       // 1 on, 0 off
    int sounds = 1;      // 1 on, 0 off
    // Options lines the load could not understand, by key, with the value
    // used instead: saved back as they were while that value stands.
    struct KeptLine {
        std::string line;
        int stood_for = 0;
    };
    std::map<std::string, KeptLine> OptionsKept;

    // Competition.
    Competition Tournament = Competition::World;
    int Paused = 0;
    int Level = 0;
    std::array<int, 8> Schedule = {0, 1, 2, 3, 4, 5, 6, 7};
    // A continued tournament meets the opponent it left, even at level 0:
    // the next intro keeps the schedule instead of drawing one.
    bool KeepSchedule = false;
    // A first tournament match was just lost: continuing it draws anew.
    bool LostFirstMatch = false;
    // The team chosen before the tutorial, whose lessons play other teams;
    // -1 outside it.
    int TeamBeforeTutorial = -1;
    // The teams last chosen on each selection screen in this run, by scene
    // number, so that coming back to a screen finds the player's own picks.
    struct Chosen {
        int p1, p2;
    };
    std::map<int, Chosen> chosen_teams;

    // The running match.
    game::MatchState MatchState = game::MatchState::None;
    int InPossession = 0;
    int LineBreak = 0;
    int SecondBreak = 0;
    int TackleCount = 0;
    int TackleSign = 1;
    game::Action P1Action = game::Action::Nil;
    int P1TeamID = 0;
    int P1TeamScore = 0;
    game::Action P2Action = game::Action::Nil;
    int P2TeamID = 1;
    int P2TeamScore = 0;
    int goal = 1;
    double g = 20;
    double z = 0;
    double spacing = 100;
    int CatcherReady = 0;

    bool language_chosen() const { return language != 9; }
    // The table column of the current language: English until one is chosen.
    int language_column() const { return language == 9 ? 0 : language; }
    // A text of menu_text in the current language ("" when missing).
    const std::string& text(int row) const { return menu_text.cell(row, language_column()); }
};

// Easy or Normal: any other stored value plays as Normal.
inline int difficulty_of(const GameState& s) {
    return s.difficulty == kDifficultyEasy ? kDifficultyEasy : kDifficultyNormal;
}
inline void toggle_difficulty(GameState& s) {
    s.difficulty = difficulty_of(s) == kDifficultyEasy ? kDifficultyNormal : kDifficultyEasy;
}

}  // namespace game
