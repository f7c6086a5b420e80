/*
 * Reads and writes the options and progress files, INI texts whose values are stored as Base64. On
 * loading, read_section gathers a section's raw strings, read_text decodes one of them and
 * read_number checks it; a value that fails gives way to its key's stored default. On saving, the
 * text is built whole with line and handed to write. load_options also fills OptionsKept, from
 * which save_options writes back entries that were not understood, so those survive only if the
 * same GameState was loaded first.
 */
#include "game/saves.h"

#include <ini.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>

#include "game/base64.h"
#include "game/game.h"

namespace game {

namespace {

using Values = std::map<std::string, std::string>;

// One section of an INI text: the raw strings by key (later duplicates
// win) and the lines of keys that could not be read, as they stood.
struct Section {
    Values values;
    // A key here is never in values too: a readable line for the same key removes it, whichever
    // came first.
    Values unread;
};

// The key a damaged line names, or "".
std::string key_of(const std::string& line) {
    // Without a NUL, find gives npos, which is never below eq, so the test passes. A NUL after the
    // equals sign still leaves a readable key; one before it makes the name unreliable and gives
    // "".
    const size_t eq = line.find('=');
    if (eq == std::string::npos || line.find('\0') < eq) return "";
    size_t a = 0, b = eq;
    while (a < b && (line[a] == ' ' || line[a] == '\t')) ++a;
    while (b > a && (line[b - 1] == ' ' || line[b - 1] == '\t')) --b;
    return line.substr(a, b - a);
}

// Reads one section, or nothing when the file is missing. A line holding a
// NUL byte is skipped with a log line: the INI reader would stop there and
// drop every line after it, good ones too.
std::optional<Section> read_section(rt::Files& files, const char* file, const char* section) {
    // The INI reader's callback is a plain function without captures, so its state travels through
    // the user pointer.
    struct Ctx {
        const char* section;
        bool found = false;
        Section out;
    } ctx{section, false, {}};
    // A refusal can still come with text, that of the shipped copy, so the two are tested
    // separately.
    rt::Files::Found found = files.read_bounded(file, kMaxSaveBytes);
    if (!found.refused.empty())
        files.log(std::string(file) + ": " + found.refused +
                  (found.text ? "; the shipped copy is read instead" : "; every value takes its default"));
    if (!found.text) return std::nullopt;
    std::string text = std::move(*found.text);
    if (text.find('\0') != std::string::npos) {
        std::string kept;
        // Lines count from 1, and first keeps the number of the first bad one for the log.
        int line = 1, skipped = 0, first = 0;
        for (size_t at = 0; at < text.size(); ++line) {
            const size_t eol = text.find('\n', at);
            // The end takes in the newline, so kept lines stay separate when joined. A last line
            // without a newline runs to the end of the text.
            const size_t end = eol == std::string::npos ? text.size() : eol + 1;
            const std::string whole = text.substr(at, end - at);
            if (whole.find('\0') != std::string::npos) {
                if (!skipped++) first = line;
                std::string bare = whole;
                while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
                if (std::string key = key_of(bare); !key.empty()) ctx.out.unread[key] = bare;
            } else {
                kept += whole;
            }
            at = end;
        }
        files.log(std::string(file) + ": line " + std::to_string(first) + " holds a NUL byte" +
                  (skipped > 1 ? " (and " + std::to_string(skipped - 1) + " more lines)" : std::string()) +
                  "; skipped, the other lines are read");
        text = std::move(kept);
    }
    int err = ini_parse_string(
        text.c_str(),
        [](void* user, const char* sec, const char* name, const char* value) {
            auto* c = static_cast<Ctx*>(user);
            // The comparison is exact, so a section name in another case is passed over.
            if (std::string(sec) == c->section) {
                c->found = true;
                c->out.values[name] = value;
                c->out.unread.erase(name);
            }
            // Nonzero tells the reader that the line was accepted; zero would be reported as an
            // error on it.
            return 1;
        },
        &ctx);
    if (err != 0) files.log(std::string(file) + ": line " + std::to_string(err) + " could not be read; it is skipped");
    // Stays silent when a parse error or a damaged line has already been logged.
    if (!ctx.found && err == 0 && ctx.out.unread.empty())
        files.log(std::string(file) + ": no [" + section + "] section with values; every value takes its default");
    return std::move(ctx.out);
}

}  // namespace

std::optional<std::map<std::string, std::string>> read_ini_section(rt::Files& files, const char* file,
                                                                   const char* section) {
    std::optional<Section> s = read_section(files, file, section);
    if (!s) return std::nullopt;
    return std::move(s->values);
}

namespace {

// Decodes one key; the default's text when the key is missing or broken
// (then `refused` is set).
std::string read_text(rt::Files& files, const Values& values, const char* file, const char* key,
                      const char* stored_default, bool* refused = nullptr) {
    // A missing key takes the default without a log line and without setting refused.
    auto it = values.find(key);
    std::string raw = it == values.end() ? stored_default : it->second;
    // Some INI writers quote their values.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
    if (auto text = base64_decode(raw)) return *text;
    files.log(std::string(file) + ": " + key + " is not valid Base64; using its default");
    if (refused) *refused = true;
    // Dereferenced unchecked, so a stored default must be valid Base64.
    return *base64_decode(stored_default);
}

// Plain decimal text: an optional minus and digits, nothing around them.
std::optional<int> whole_number(const std::string& s) {
    // Looking at the first digit by hand refuses what strtol would let through, such as " 5" and
    // "+5". A lone "-" fails on its length.
    size_t first = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (s.size() <= first || s[first] < '0' || s[first] > '9') return std::nullopt;
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would spoil a good
    // number.
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    // ERANGE catches numbers too long for a long; the INT limits catch the rest where long is
    // wider than int. Trailing text, as in "12a", leaves end short of the terminator.
    if (end == begin || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
}

// A key holding a whole number within [lo, hi] (or `also`); its default otherwise.
int read_number(rt::Files& files, const Values& values, const char* file, const char* key, const char* stored_default,
                int lo, int hi, std::optional<int> also = {}, bool* refused = nullptr) {
    // Kept apart from refused so that text which failed to decode is logged once, by read_text,
    // and its substituted default is not taken for the file's own value.
    bool not_base64 = false;
    std::string text = read_text(files, values, file, key, stored_default, &not_base64);
    std::optional<int> n = whole_number(text);
    // An empty `also` never matches, since n holds a number here. Language takes 0 to 4 and also
    // 9, while 5 is refused.
    if (!not_base64 && n && ((*n >= lo && *n <= hi) || n == also)) return *n;
    if (!not_base64)
        files.log(std::string(file) + ": " + key + " holds \"" + text + "\", not a usable number; using its default");
    if (refused) *refused = true;
    // The default is not checked against lo and hi, so a new key needs one that lies within them.
    return *whole_number(*base64_decode(stored_default));
}

// Encoding keeps a newline or bracket in the value from breaking the INI text.
std::string line(const char* key, const std::string& value) {
    return std::string(key) + "=" + base64_encode(value) + "\n";
}

bool write(rt::Files& files, const char* file, const std::string& text) { return rt::save_file(files, file, text); }

// Key i belongs to default i, so the two arrays must keep the same order and length.
constexpr const char* kScheduleKeys[8] = {"Schedule0", "Schedule1", "Schedule2", "Schedule3",
                                          "Schedule4", "Schedule5", "Schedule6", "Schedule7"};
constexpr const char* kScheduleDefaults[8] = {"Mg==", "OA==", "NA==", "OQ==", "MTU=", "NQ==", "Mw==", "OQ=="};
// Used to report missing keys, so it has to list the names save_game writes.
constexpr const char* kProgressKeys[11] = {"Tournament", "Level",     "TeamID",    "Schedule0",
                                           "Schedule1",  "Schedule2", "Schedule3", "Schedule4",
                                           "Schedule5",  "Schedule6", "Schedule7"};
// The highest team id, inclusive; it matches the 21 team rows, 0 to 20, of the team table.
constexpr int kLastTeam = 20;

}  // namespace

namespace {

// Ties a key to its GameState field through a member pointer. Loading and saving walk the same
// table, so a new int option needs just one more row.
struct OptionKey {
    const char* key;
    const char* stored_default;
    // Both ends are inclusive. INT_MIN to INT_MAX lets through whatever whole number fits an int.
    int lo, hi;
    std::optional<int> also;
    int GameState::*field;
};

// Files from before the difficulty setting existed read as Normal.
const OptionKey kOptionKeys[] = {
    {"Language", "OQ==", 0, 4, 9, &GameState::language},
    {"Commentary", "MA==", INT_MIN, INT_MAX, {}, &GameState::commentary},
    {"Rated", "MA==", INT_MIN, INT_MAX, {}, &GameState::rated},
    {"Difficulty", "MQ==", kDifficultyEasy, kDifficultyNormal, {}, &GameState::difficulty},
    // And from before the music and sounds switches, with both on.
    {"Music", "MQ==", 0, 1, {}, &GameState::music},
    {"Sounds", "MQ==", 0, 1, {}, &GameState::sounds},
};

}  // namespace

void load_options(GameState& s, rt::Files& files) {
    // A file that could not be read becomes an empty section, so the fields below take their
    // defaults.
    const Section sec = read_section(files, kOptionsFile, "Options").value_or(Section{});
    // Clears notes of an earlier load, which would otherwise be written into the next save.
    s.OptionsKept.clear();
    for (const OptionKey& k : kOptionKeys) {
        bool refused = false;
        // The field is set first because the kept entry records its new value as stood_for. The
        // at() below relies on a missing key never being refused: a default outside its own range
        // would break that and make it throw.
        s.*k.field = read_number(files, sec.values, kOptionsFile, k.key, k.stored_default, k.lo, k.hi, k.also,
                                 &refused);
        // What was not understood is written back as it stood, unless the
        // game itself changes that value.
        if (auto it = sec.unread.find(k.key); it != sec.unread.end()) s.OptionsKept[k.key] = {it->second, s.*k.field};
        else if (refused) s.OptionsKept[k.key] = {std::string(k.key) + "=" + sec.values.at(k.key), s.*k.field};
    }
}

// The file is rebuilt from the option table alone, so other sections and unknown keys in it do not
// survive a save.
bool save_options(const GameState& s, rt::Files& files) {
    std::string text = "[Options]\n";
    for (const OptionKey& k : kOptionKeys) {
        // If Music was refused and read as 1, its old line is written back while the field is
        // still 1. Once the player switches it to 0, the new value is written instead.
        auto kept = s.OptionsKept.find(k.key);
        if (kept != s.OptionsKept.end() && kept->second.stood_for == s.*k.field) text += kept->second.line + "\n";
        else text += line(k.key, std::to_string(s.*k.field));
    }
    return write(files, kOptionsFile, text);
}

void load_game(GameState& s, rt::Files& files) {
    const auto section = read_section(files, kProgressFile, "Progress");
    const Values v = section ? section->values : Values{};
    // The game writes every key: one missing is a file cut short or edited.
    if (section && !section->values.empty()) {
        // Just for the log; the reads below supply the defaults. An empty section is left out
        // because read_section has already logged a reason.
        std::string missing;
        for (const char* key : kProgressKeys)
            if (!v.count(key)) missing += (missing.empty() ? "" : ", ") + std::string(key);
        if (!missing.empty()) files.log(std::string(kProgressFile) + ": " + missing + " missing; using the defaults");
    }
    const std::string t = read_text(files, v, kProgressFile, "Tournament", "UGFjaWZpYw==");
    const std::optional<Competition> c = competition_named(t);
    // The name must be known and also be a tournament, as other competitions have no place in this
    // file. Testing c first protects the dereference.
    if (!c || !is_tournament(*c)) {
        files.log(std::string(kProgressFile) + ": Tournament holds \"" + t + "\", not a tournament; using its default");
        s.Tournament = Competition::Pacific;
    } else {
        s.Tournament = *c;
    }
    // The bound comes from the Schedule's size, so a loaded Level can index it.
    s.Level = read_number(files, v, kProgressFile, "Level", "MA==", 0, int(s.Schedule.size()) - 1);
    s.P1TeamID = read_number(files, v, kProgressFile, "TeamID", "MQ==", 0, kLastTeam);
    for (int i = 0; i < 8; ++i)
        s.Schedule[i] = read_number(files, v, kProgressFile, kScheduleKeys[i], kScheduleDefaults[i], 0, kLastTeam);
}

// Nothing refused is kept here, unlike the options: after a load that fell back to a default,
// saving replaces the broken value with it.
bool save_game(const GameState& s, rt::Files& files) {
    std::string text = "[Progress]\n";
    text += line("Tournament", competition_name(s.Tournament));
    text += line("Level", std::to_string(s.Level));
    text += line("TeamID", std::to_string(s.P1TeamID));
    for (int i = 0; i < 8; ++i) text += line(kScheduleKeys[i], std::to_string(s.Schedule[i]));
    return write(files, kProgressFile, text);
}

// These overloads apply the functions above to the Game's own state and files.
void load_options(Game& g) { load_options(g.state, g.world.files); }
bool save_options(Game& g) { return save_options(g.state, g.world.files); }
void load_game(Game& g) { load_game(g.state, g.world.files); }
bool save_game(Game& g) { return save_game(g.state, g.world.files); }

// Loading the options changes the fields but not the audio, so this has to run after a load or a
// change of either switch.
void apply_sound_switches(Game& g) {
    g.world.audio.set_channel_on(rt::Channel::Music, g.state.music != 0);
    g.world.audio.set_channel_on(rt::Channel::Sounds, g.state.sounds != 0);
}

}  // namespace game
