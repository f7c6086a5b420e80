// sound_names.h - the name of every sound the game plays.
//
// Game code looks sounds up by these names (assets.sound(art::snd_pass)); the
// constants keep a typo from turning into a silent lookup. The ambiences are
// numbered from 0: snd_ambience_0 is the first of the nine stadium crowds.
#pragma once

namespace art {

// Effects, played once.
inline constexpr char snd_pass[] = "snd_pass";
inline constexpr char snd_kick[] = "snd_kick";
inline constexpr char snd_body_land[] = "snd_body_land";
inline constexpr char snd_tackle_knock_on[] = "snd_tackle_knock_on";
inline constexpr char snd_handoff[] = "snd_handoff";
inline constexpr char snd_sidestep[] = "snd_sidestep";
inline constexpr char snd_click[] = "snd_click";
inline constexpr char snd_riser[] = "snd_riser";
inline constexpr char snd_swipe[] = "snd_swipe";
inline constexpr char snd_menu_whoosh[] = "snd_menu_whoosh";
inline constexpr char snd_whistle_long[] = "snd_whistle_long";
inline constexpr char snd_whistle_short[] = "snd_whistle_short";
inline constexpr char snd_catch[] = "snd_catch";
inline constexpr char snd_ball_grass[] = "snd_ball_grass";
inline constexpr char snd_goal_post[] = "snd_goal_post";
inline constexpr char snd_siren[] = "snd_siren";

// The carrier's footsteps, looped while he runs.
inline constexpr char snd_running[] = "snd_running";

// Crowd reactions, played once.
inline constexpr char snd_stadium_applause[] = "snd_stadium_applause";
inline constexpr char snd_stadium_disappointment[] = "snd_stadium_disappointment";
inline constexpr char snd_small_applause[] = "snd_small_applause";

// Stadium crowds, looped through a match.
inline constexpr char snd_ambience_0[] = "snd_ambience_0";
inline constexpr char snd_ambience_1[] = "snd_ambience_1";
inline constexpr char snd_ambience_2[] = "snd_ambience_2";
inline constexpr char snd_ambience_3[] = "snd_ambience_3";
inline constexpr char snd_ambience_4[] = "snd_ambience_4";
inline constexpr char snd_ambience_5[] = "snd_ambience_5";
inline constexpr char snd_ambience_6[] = "snd_ambience_6";
inline constexpr char snd_ambience_7[] = "snd_ambience_7";
inline constexpr char snd_ambience_8[] = "snd_ambience_8";
inline constexpr int kAmbienceCount = 9;
inline constexpr const char* snd_ambience[kAmbienceCount] = {
    snd_ambience_0, snd_ambience_1, snd_ambience_2, snd_ambience_3, snd_ambience_4,
    snd_ambience_5, snd_ambience_6, snd_ambience_7, snd_ambience_8,
};

// Music: the two menu loops, the seven match-intro tracks, the credits.
inline constexpr char bgm_menu_0[] = "bgm_menu_0";
inline constexpr char bgm_menu_1[] = "bgm_menu_1";
inline constexpr char bgm_intro_opening[] = "bgm_intro_opening";
inline constexpr char bgm_intro_level1[] = "bgm_intro_level1";
inline constexpr char bgm_intro_level2[] = "bgm_intro_level2";
inline constexpr char bgm_intro_middle[] = "bgm_intro_middle";
inline constexpr char bgm_intro_level7[] = "bgm_intro_level7";
inline constexpr char bgm_intro_special[] = "bgm_intro_special";
inline constexpr char bgm_intro_allstars[] = "bgm_intro_allstars";
inline constexpr char snd_Credits[] = "snd_Credits";

// Every name above, in registration order (music first: it is wanted first).
inline constexpr const char* kSoundNames[] = {
    bgm_menu_0,
    bgm_menu_1,
    bgm_intro_opening,
    bgm_intro_level1,
    bgm_intro_level2,
    bgm_intro_middle,
    bgm_intro_level7,
    bgm_intro_special,
    bgm_intro_allstars,
    snd_Credits,
    snd_pass,
    snd_kick,
    snd_body_land,
    snd_tackle_knock_on,
    snd_handoff,
    snd_sidestep,
    snd_click,
    snd_riser,
    snd_swipe,
    snd_menu_whoosh,
    snd_whistle_long,
    snd_whistle_short,
    snd_catch,
    snd_ball_grass,
    snd_goal_post,
    snd_siren,
    snd_running,
    snd_stadium_applause,
    snd_stadium_disappointment,
    snd_small_applause,
    snd_ambience_0,
    snd_ambience_1,
    snd_ambience_2,
    snd_ambience_3,
    snd_ambience_4,
    snd_ambience_5,
    snd_ambience_6,
    snd_ambience_7,
    snd_ambience_8,
};
inline constexpr int kSoundCount = int(sizeof(kSoundNames) / sizeof(kSoundNames[0]));

}  // namespace art
