/*
 * Matches the menu's string of pressed team codes against a table of secret sequences and settles
 * whether the team found can be taken. The same table serves check_flag_sequence, which reads the
 * presses, and secret_team_reachable, which asks whether a screen's flags could spell a sequence
 * at all. take_secret_team accepts the -1 that check_flag_sequence returns for no team.
 */
#include "competitions/flag_sequence.h"

#include "competitions/record_reader.h"
#include "game/competition.h"

namespace competitions {

namespace {

struct SecretTeam {
    const char* sequence;  // four codes, in press order
    int team;              // team row
    const char* code;      // what the selection string becomes
    bool needs_unlock;
};

constexpr SecretTeam kSecretTeams[] = {
    {"WALJPNITAFRA", 16, "ZIM", false}, {"TONJPNSAMCAN", 17, "WAR", true}, {"FRAITAIRLENG", 18, "LIO", true},
    {"ARGNZLAUSSAF", 19, "BAR", true},  {"FIJNZLUSATON", 20, "VAS", true},
};

constexpr size_t kSequenceLength = 12;  // four three-letter codes

}  // namespace

int check_flag_sequence(std::string& sel, const game::Table& teams, rt::Files& files) {
    if (sel.size() < kSequenceLength) return -1;
    // Only the last four presses count, however many came before.
    if (sel.size() > kSequenceLength) sel.erase(0, sel.size() - kSequenceLength);
    for (const SecretTeam& t : kSecretTeams) {
        if (sel != t.sequence) continue;
        // Replaced before the unlock check, so a locked team's sequence is used up as well. With
        // WAR left in place, four more codes make 15 characters and are cut back to the last 12.
        sel = t.code;
        if (!t.needs_unlock) return t.team;
        RecordReader rec(teams);
        bool unlocked = rec.present(t.team, game::kColChallenge);
        rec.log_bad_cells(files, "flag sequence");
        return unlocked ? t.team : -1;
    }
    return -1;
}

int take_secret_team(game::GameState& s, const std::string& status, int team) {
    if (team < 0) return 0;
    if (status == "SelectP1") {
        if (team == s.P2TeamID) return 0;
        s.P1TeamID = team;
        return 1;
    }
    if (status == "SelectP2") {
        if (team == s.P1TeamID) return 0;
        s.P2TeamID = team;
        return 2;
    }
    return 0;
}

bool secret_team_reachable(int team, std::span<const int> flags, const game::Table& teams) {
    for (const SecretTeam& t : kSecretTeams) {
        if (t.team != team) continue;
        const std::string sequence = t.sequence;
        for (size_t at = 0; at < kSequenceLength; at += 3) {
            bool shown = false;
            // Each three-letter slice has to equal the code of some flag, wherever it stands on
            // the screen; a single code that no flag carries refuses the team.
            for (int f : flags) shown = shown || teams.cell(f, game::kColCode) == sequence.substr(at, 3);
            if (!shown) return false;
        }
        RecordReader rec(teams);
        return !t.needs_unlock || rec.present(t.team, game::kColChallenge);
    }
    return false;
}

}  // namespace competitions
