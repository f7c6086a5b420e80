// scenes.h - the game's scenes, their fixed numbers and sizes.
//
// Scene order is the order below; rm_Logo opens the game and holds the menu
// controller. Menu items name scenes by number, so the numbers never change.
// The field scenes are 36 x 14 field units of 100; the others take the size of
// the view that auto_scaler computes, so the design frame centres on screen.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rt {
class World;
struct SceneDef;
}  // namespace rt

namespace game {

struct SceneInfo {
    int number;  // -1 for rm_Logo, which nothing leads to
    const char* name;
    bool field;  // 3600 x 1400, followed by obj_Camera
};

inline constexpr SceneInfo kScenes[] = {
    {-1, "rm_Logo", false},
    {0, "rm_StartScreen", false},
    {1, "rm_Modes", false},
    {2, "rm_RequestRating", false},
    {4, "rm_MatchIntro", false},
    {7, "rm_Options", false},
    {8, "rm_LanguageSelect", false},
    {11, "rm_Challenges", false},
    {12, "rm_Passing", false},
    {13, "rm_Kicking", false},
    {14, "rm_Defending", false},
    {15, "rm_Attacking", false},
    {16, "rm_ChallengeMatches", false},
    {17, "rm_Tournaments", false},
    {19, "rm_Teams", false},
    {21, "rm_WorldSelect", false},
    {22, "rm_PacificSelect", false},
    {24, "rm_SouthSelect", false},
    {25, "rm_NorthSelect", false},
    {26, "rm_ChallengeSelect", false},
    {27, "rm_Practice", true},
    {28, "rm_HowTo", true},
    {29, "rm_Match", true},
    {31, "rm_RoleCall", false},
    {32, "rm_Credits", false},
};

// The entry of kScenes with this name, or nullptr.
inline const SceneInfo* find_scene(std::string_view name) {
    for (const SceneInfo& s : kScenes)
        if (name == s.name) return &s;
    return nullptr;
}

// The numbers by which menu items name the scene they lead to.
namespace scene {
inline constexpr int kLogo = -1;
inline constexpr int kStartScreen = 0;
inline constexpr int kModes = 1;
inline constexpr int kRequestRating = 2;
inline constexpr int kMatchIntro = 4;
inline constexpr int kOptions = 7;
inline constexpr int kLanguageSelect = 8;
inline constexpr int kChallenges = 11;
inline constexpr int kPassing = 12;
inline constexpr int kKicking = 13;
inline constexpr int kDefending = 14;
inline constexpr int kAttacking = 15;
inline constexpr int kChallengeMatches = 16;
inline constexpr int kTournaments = 17;
inline constexpr int kTeams = 19;
inline constexpr int kWorldSelect = 21;
inline constexpr int kPacificSelect = 22;
inline constexpr int kSouthSelect = 24;
inline constexpr int kNorthSelect = 25;
inline constexpr int kChallengeSelect = 26;
inline constexpr int kPractice = 27;
inline constexpr int kHowTo = 28;
inline constexpr int kMatch = 29;
inline constexpr int kRoleCall = 31;
inline constexpr int kCredits = 32;
}  // namespace scene

// The name of the scene with this number, or nullptr.
constexpr const char* scene_name(int number) {
    for (const SceneInfo& s : kScenes)
        if (s.number == number && number >= 0) return s.name;
    return nullptr;
}

// The world's index of the scene with this number. A number the table or
// the world lacks is a fault of the build, never a reason to start over:
// throws std::logic_error naming it.
int scene_index(const rt::World& world, int number);
// Whether the world's current scene is the scene with this number.
bool in_scene(const rt::World& world, int number);

inline constexpr int kFieldWidth = 3600;
inline constexpr int kFieldHeight = 1400;
inline constexpr int kMenuWidth = 1280;  // until auto_scaler sizes them
inline constexpr int kMenuHeight = 800;

// Adds every scene of kScenes to the world, in order and sized as above;
// `setup` sees each definition before it is added (what it places, its
// creation code). The one place the scene list is built.
void add_scenes(rt::World& world, const std::function<void(rt::SceneDef&)>& setup = {});

}  // namespace game
